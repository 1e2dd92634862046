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

// |x| < 2^63 converts to a 64-bit integer with one truncating store (FISTTP); every larger
// extended value has no fraction bits left and is integral already. A NaN stays a NaN.
// Int of a value in (-1, 0) is +0.
inline Extended Int(Extended x) {
  if (Abs(x) < 0x1p63L) return static_cast<Extended>(static_cast<int64_t>(x));
  return x;
}

// Exact: x and Int(x) share every bit above the binary point.
inline Extended Frac(Extended x) { return x - Int(x); }

inline int32_t Trunc(Extended x) {
  assert(x > -2147483649.0L && x < 2147483648.0L);
  return static_cast<int32_t>(x);
}

}  // namespace wex
