#pragma once
// Exact translations between either real type and long double, for handing values to MPFR
// and taking them back.
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex::test {

// x rounded to the extended format's 64-bit significand: nothing to do where long double is
// that format; where it is wider (binary128 on aarch64), arguments built by long double
// arithmetic must be values of the format before they go in.
inline long double RoundTo80(long double x) {
#if LDBL_MANT_DIG == 64
  return x;
#else
  if (x == 0.0L || !std::isfinite(x)) return x;
  int e = 0;
  const long double m = std::frexp(x, &e);
  return std::ldexp(std::nearbyint(std::ldexp(m, 64)), e - 64);
#endif
}

// The largest and the smallest positive value of the extended format.
inline const long double kExtendedMax = std::ldexp(static_cast<long double>(~uint64_t{0}), 16384 - 64);
inline const long double kExtendedDenormMin = std::ldexp(1.0L, -16445);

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
