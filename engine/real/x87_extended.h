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

// FRNDINT under the truncating control word, then the caller's back. Exact for every
// extended value: from 2^63 on a value is integral already and comes back as it is; the sign
// stays, so the integer part of -0 and of a value in (-1, 0) is -0; infinities stay, a NaN
// stays a NaN. One instruction on the value's dependent path: nothing goes through memory
// or an integer register. `control` must be the control word in force.
inline X87Extended Int(X87Extended x, const IntControl& control) {
  asm("fldcw %1\n\tfrndint\n\tfldcw %2" : "+t"(x) : "m"(control.truncating), "m"(control.caller));
  return x;
}

// Int under the caller's control word as it is now: precision control and exception masks
// stay as they are.
inline X87Extended Int(X87Extended x) { return Int(x, CurrentIntControl()); }

inline X87Extended Frac(X87Extended x, const IntControl& control) { return x - Int(x, control); }

// Exact: x and Int(x) share every bit above the binary point. A nonzero result has the sign
// of x; an integral x gives +0.
inline X87Extended Frac(X87Extended x) { return x - Int(x); }

inline int32_t Trunc(X87Extended x) {
  assert(x > -2147483649.0L && x < 2147483648.0L);
  return static_cast<int32_t>(x);
}

}  // namespace wex
