// MPFR evaluates each function with as many bits as the exact result needs to round
// correctly, however close it lies to a rounding boundary.
#include "engine/real/rounded_functions.h"

#include <mpfr.h>

#include <cassert>

namespace wex {

static_assert(sizeof(unsigned long) == 8, "a significand travels as one unsigned long");

namespace {

class MpfrNumber {
 public:
  explicit MpfrNumber(int bits) { mpfr_init2(value_, bits); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  operator mpfr_ptr() { return value_; }

 private:
  mpfr_t value_;
};

}  // namespace

BinaryValue RoundFunction(RoundedFunction f, BinaryValue x, int bits) {
  assert(bits >= 1 && bits <= 64);
  MpfrNumber in(64);
  mpfr_set_ui(in, x.significand, MPFR_RNDN);  // exact at 64 bits
  mpfr_mul_2si(in, in, x.exponent, MPFR_RNDN);
  if (x.negative) mpfr_neg(in, in, MPFR_RNDN);
  MpfrNumber out(bits);
  switch (f) {
    case RoundedFunction::kSin:
      mpfr_sin(out, in, MPFR_RNDN);
      break;
    case RoundedFunction::kCos:
      mpfr_cos(out, in, MPFR_RNDN);
      break;
    case RoundedFunction::kLn:
      assert(x.significand != 0 && !x.negative);
      mpfr_log(out, in, MPFR_RNDN);
      break;
  }
  assert(mpfr_number_p(out));
  BinaryValue result;
  if (mpfr_zero_p(out)) return result;
  result.negative = mpfr_signbit(out) != 0;
  const long e = mpfr_get_exp(out);  // 2^(e-1) <= |out| < 2^e
  mpfr_abs(out, out, MPFR_RNDN);
  mpfr_mul_2si(out, out, bits - e, MPFR_RNDN);  // an integer of `bits` bits, exactly
  result.significand = mpfr_get_ui(out, MPFR_RNDN);
  result.exponent = static_cast<int32_t>(e - bits);
  return result;
}

}  // namespace wex
