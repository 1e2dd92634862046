#pragma once
// The 80-bit extended real of the full edition and of wexlite87. +, -, *, / and sqrt are the
// processor's own, rounded once to the 64-bit significand, to nearest with ties to even.
// sin, cos and ln are our own, built from those operations only, so that every x86-64
// processor computes bit-identical keystreams.
#include <cstdint>

namespace wex {

using Extended = long double;

Extended Sqrt(Extended x);  // correctly rounded
Extended Sin(Extended x);   // within 1 ulp for every integer x in -32768..32767
Extended Cos(Extended x);   // within 1 ulp for every integer x in -32768..32767
Extended Ln(Extended x);    // within 1 ulp for x > 0; x must be positive
Extended Int(Extended x);   // rounded toward zero to an integral value
Extended Frac(Extended x);  // x - Int(x), exact, sign of x
int32_t Trunc(Extended x);  // rounded toward zero; x must fit a 32-bit signed integer
Extended Abs(Extended x);

}  // namespace wex
