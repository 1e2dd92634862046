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
X87Extended FromBits(ExtendedBits bits);

// The processor's square root (FSQRT): one rounding under the precision and rounding
// control, which is 64 bits, to nearest. Written as the instruction itself so that no
// library call and no compile-time folding can stand in for it.
inline X87Extended Sqrt(X87Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

inline X87Extended Abs(X87Extended x) { return __builtin_fabsl(x); }

// |x| < 2^63 converts to a 64-bit integer with one truncating store (FISTTP); every larger
// extended value has no fraction bits left and is integral already. A NaN stays a NaN.
// Int of a value in (-1, 0) is +0.
inline X87Extended Int(X87Extended x) {
  if (Abs(x) < 0x1p63L) return static_cast<X87Extended>(static_cast<int64_t>(x));
  return x;
}

// Exact: x and Int(x) share every bit above the binary point.
inline X87Extended Frac(X87Extended x) { return x - Int(x); }

inline int32_t Trunc(X87Extended x) {
  assert(x > -2147483649.0L && x < 2147483648.0L);
  return static_cast<int32_t>(x);
}

}  // namespace wex
