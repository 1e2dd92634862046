#pragma once
// Real48 operands for the tests, and MPFR at 40 bits as the oracle of its arithmetic.
#include <cstdint>
#include <random>

#include "engine/real/real48.h"
#include "tests/engine/real/mpfr_oracle.h"

namespace wex::test {

#ifdef WEX_REAL_SMALL_SAMPLES
constexpr int kReal48Samples = 20000;
#else
constexpr int kReal48Samples = 200000;
#endif

inline Real48 MakeReal48(bool negative, int exponent, uint64_t fraction) {
  Real48 r;
  r.exponent = static_cast<uint8_t>(exponent);
  r.negative = negative;
  r.fraction = fraction & ((uint64_t{1} << 39) - 1);
  return r;
}

// 2^e (1 + fraction / 2^39), e unbiased.
inline Real48 Pow2Real48(int e, uint64_t fraction = 0) {
  return MakeReal48(false, e + 129, fraction);
}

// Random operands: uniform fractions with some all-ones, all-zero and sparse patterns mixed
// in, which reach the carries and ties that uniform bits hardly ever do.
class Real48Source {
 public:
  explicit Real48Source(uint64_t seed) : rng_(seed) {}

  uint64_t Fraction() {
    const uint64_t mask = (uint64_t{1} << 39) - 1;
    switch (rng_() % 8) {
      case 0:
        return mask;
      case 1:
        return 0;
      case 2:
        return (mask << (rng_() % 39)) & mask;  // ones at the top
      case 3:
        return rng_() & rng_() & rng_() & mask;  // sparse
      case 4:
        return mask >> (rng_() % 39);  // ones at the bottom
      default:
        return rng_() & mask;
    }
  }

  // A value with biased exponent in [low, high] and a random sign.
  Real48 Value(int low, int high) {
    const int e = low + static_cast<int>(rng_() % static_cast<uint64_t>(high - low + 1));
    return MakeReal48((rng_() & 1) != 0, e, Fraction());
  }

  uint64_t Next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

inline void SetMp(Mp& out, Real48 x) { mpfr_set_ld(out, x.ToLongDouble(), MPFR_RNDN); }

// The Real48 expectation for an MPFR result rounded to 40 bits: 0 below 2^-128 in magnitude.
// Returns false when the result lies beyond the largest value.
inline bool Expected(mpfr_ptr rounded, long double* out) {
  if (mpfr_zero_p(rounded)) {
    *out = 0.0L;
    return true;
  }
  const long exponent = mpfr_get_exp(rounded);  // 2^(exponent-1) <= |x| < 2^exponent
  if (exponent - 1 > 126) return false;
  *out = exponent - 1 < -128 ? 0.0L : mpfr_get_ld(rounded, MPFR_RNDN);
  return true;
}

}  // namespace wex::test
