#pragma once
// MPFR as the oracle of the real arithmetic tests: exact values at high precision, and the
// distance of a computed result from them in units of the last place.
#include <mpfr.h>

namespace wex::test {

// One MPFR number that frees itself.
class Mp {
 public:
  explicit Mp(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Mp() { mpfr_clear(value_); }
  Mp(const Mp&) = delete;
  Mp& operator=(const Mp&) = delete;
  mpfr_ptr get() { return value_; }
  operator mpfr_ptr() { return value_; }

 private:
  mpfr_t value_;
};

constexpr mpfr_prec_t kExactPrecision = 256;

enum class Function { kSin, kCos, kLn };

// f(x) at kExactPrecision bits, x given exactly as a long double.
inline void Exact(Function f, long double x, Mp& out) {
  Mp arg(64);
  mpfr_set_ld(arg, x, MPFR_RNDN);
  switch (f) {
    case Function::kSin:
      mpfr_sin(out, arg, MPFR_RNDN);
      break;
    case Function::kCos:
      mpfr_cos(out, arg, MPFR_RNDN);
      break;
    case Function::kLn:
      mpfr_log(out, arg, MPFR_RNDN);
      break;
  }
}

// |computed - exact| in units of the last place of exact at a significand of `bits` bits:
// ulp = 2^(e - bits) for 2^(e-1) <= |exact| < 2^e. The exact value must not be 0.
inline double UlpError(long double computed, mpfr_ptr exact, int bits) {
  Mp diff(kExactPrecision + 64);
  mpfr_set_ld(diff, computed, MPFR_RNDN);
  mpfr_sub(diff, diff, exact, MPFR_RNDN);
  mpfr_abs(diff, diff, MPFR_RNDN);
  mpfr_mul_2si(diff, diff, bits - mpfr_get_exp(exact), MPFR_RNDN);
  return mpfr_get_d(diff, MPFR_RNDN);
}

inline double UlpError(Function f, long double x, long double computed, int bits) {
  Mp exact(kExactPrecision);
  Exact(f, x, exact);
  return UlpError(computed, exact, bits);
}

}  // namespace wex::test
