#pragma once
// The extended real on the x87 unit: long double, whose +, -, * and / the processor rounds
// once to the 64-bit significand, to nearest with ties to even (the unit's precision and
// rounding control as the program starts).
//
// Sqrt, Int, Frac, Trunc and Abs sit in the innermost loop of the cipher and are inline.
#include <cassert>
#include <cstdint>

#include "engine/real/extended_bits.h"

namespace wex {

using X87Extended = long double;

X87Extended Sqrt(X87Extended x);  // correctly rounded
X87Extended Int(X87Extended x);   // rounded toward zero to an integral value
X87Extended Frac(X87Extended x);  // x - Int(x), exact, sign of x
int32_t Trunc(X87Extended x);     // rounded toward zero; x must fit a 32-bit signed integer
X87Extended Abs(X87Extended x);

// The value's two fields in memory, and back.
ExtendedBits BitsOf(X87Extended x);
X87Extended X87FromBits(ExtendedBits bits);

// The processor's square root (FSQRT): one rounding under the precision and rounding
// control, which is 64 bits, to nearest. Written as the instruction itself so that no
// library call and no compile-time folding can stand in for it.
inline X87Extended Sqrt(X87Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

inline X87Extended Abs(X87Extended x) { return __builtin_fabsl(x); }

// The two control words around an integer part: the caller's, and the same with the rounding
// control set to truncate. A loop of many integer parts takes them once, before it starts,
// and keeps them off each step's dependent path.
struct IntControl {
  uint16_t caller;
  uint16_t truncating;
};

inline IntControl CurrentIntControl() {
  IntControl control;
  asm volatile("fnstcw %0" : "=m"(control.caller));
  control.truncating = control.caller | 0x0c00;  // rounding control 11: toward zero
  return control;
}

// FRNDINT under the truncating control word, then the caller's back: x rounded toward zero
// to an integral value, exact for every extended value. From 2^63 on a value is integral
// already and comes back as it is; infinities stay, a NaN stays a NaN; the sign stays, so
// -0 and a value in (-1, 0) give -0. One instruction on the value's dependent path: nothing
// goes through memory or an integer register. `control` must be the control word in force.
inline X87Extended IntegralTowardZero(X87Extended x, const IntControl& control) {
  asm("fldcw %1\n\tfrndint\n\tfldcw %2" : "+t"(x) : "m"(control.truncating), "m"(control.caller));
  return x;
}

// Int of a value in (-1, 0], -0 included, is +0 (adding +0 turns -0 into +0 and leaves every
// other value as it is), as the software extended real gives it.
inline X87Extended Int(X87Extended x) {
  return IntegralTowardZero(x, CurrentIntControl()) + 0.0L;
}

// Exact: x and Int(x) share every bit above the binary point. Frac(-0) is -0; an integral
// x other than -0 gives +0.
inline X87Extended Frac(X87Extended x) { return x - Int(x); }

// Frac for x >= +0, as the cipher's generators always are, with the control words taken
// once ahead of a loop: the subtraction right after FRNDINT, nothing between them.
inline X87Extended FracOfNonNegative(X87Extended x, const IntControl& control) {
  return x - IntegralTowardZero(x, control);
}

inline int32_t Trunc(X87Extended x) {
  assert(x > -2147483649.0L && x < 2147483648.0L);
  return static_cast<int32_t>(x);
}

}  // namespace wex
