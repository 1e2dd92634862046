#pragma once
// The 80-bit extended real of the full edition and of wexlite87. +, -, *, / and sqrt are the
// processor's own, rounded once to the 64-bit significand, to nearest with ties to even.
// sin, cos and ln are our own, built from those operations only, so that every x86-64
// processor computes bit-identical keystreams.
//
// Sqrt, Int, Frac, Trunc and Abs sit in the innermost loop of the cipher and are inline.
#include <cassert>
#include <cstdint>

namespace wex {

using Extended = long double;

Extended Sqrt(Extended x);  // correctly rounded
Extended Sin(Extended x);   // within 1 ulp for every integer x in -32768..32767; |x| < 2^24
Extended Cos(Extended x);   // within 1 ulp for every integer x in -32768..32767; |x| < 2^24
Extended Ln(Extended x);    // within 1 ulp for x > 0; x must be positive
Extended Int(Extended x);   // rounded toward zero to an integral value
Extended Frac(Extended x);  // x - Int(x), exact, sign of x
int32_t Trunc(Extended x);  // rounded toward zero; x must fit a 32-bit signed integer
Extended Abs(Extended x);

// The processor's square root (FSQRT): one rounding under the precision and rounding
// control, which is 64 bits, to nearest. Written as the instruction itself so that no
// library call and no compile-time folding can stand in for it.
inline Extended Sqrt(Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

inline Extended Abs(Extended x) { return __builtin_fabsl(x); }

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
inline Extended Int(Extended x, const IntControl& control) {
  asm("fldcw %1\n\tfrndint\n\tfldcw %2" : "+t"(x) : "m"(control.truncating), "m"(control.caller));
  return x;
}

// Int under the caller's control word as it is now: precision control and exception masks
// stay as they are.
inline Extended Int(Extended x) { return Int(x, CurrentIntControl()); }

inline Extended Frac(Extended x, const IntControl& control) { return x - Int(x, control); }

// Exact: x and Int(x) share every bit above the binary point. A nonzero result has the sign
// of x; an integral x gives +0.
inline Extended Frac(Extended x) { return x - Int(x); }

inline int32_t Trunc(Extended x) {
  assert(x > -2147483649.0L && x < 2147483648.0L);
  return static_cast<int32_t>(x);
}

}  // namespace wex
