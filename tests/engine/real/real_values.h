#pragma once
// Exact translations between either real type and long double, for handing values to MPFR
// and taking them back.
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex::test {

inline long double ToLd(long double x) { return x; }
inline long double ToLd(Real48 x) { return x.ToLongDouble(); }
inline long double ToLd(SoftExtended x) { return x.ToLongDouble(); }

// x must be a value of R exactly.
template <class R>
R FromLd(long double x);

template <>
inline long double FromLd<long double>(long double x) {
  return x;
}

template <>
inline SoftExtended FromLd<SoftExtended>(long double x) {
  return SoftExtended(x);
}

template <>
inline Real48 FromLd<Real48>(long double x) {
  Real48 r;
  if (x == 0.0L) return r;
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);  // in [1/2, 1)
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(m, 40));
  assert(std::ldexp(static_cast<long double>(significand), e - 40) == std::fabs(x));
  r.exponent = static_cast<uint8_t>(e - 1 + 129);
  r.negative = x < 0.0L;
  r.fraction = significand & ((uint64_t{1} << 39) - 1);
  return r;
}

}  // namespace wex::test
