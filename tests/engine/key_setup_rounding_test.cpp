// The logarithms of key setup are correctly rounded for both real types: ten million and more
// arguments A * A and |B| as key setup makes them from random passwords, and arguments
// built to put their logarithm next to a rounding midpoint, against MPFR. And the short
// passwords whose key an evaluation that is merely faithful gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/cipher.h"
#include "tests/engine/real/mpfr_oracle.h"
#include "tests/engine/real/real_values.h"

namespace wex {
namespace {

using test::Function;
using test::Mp;
using test::ToLd;
using test::UlpError;

template <class R>
constexpr int kSignificandBits = 64;
template <>
constexpr int kSignificandBits<Real48> = 40;

// sin and cos of every key angle, so that a password's sums cost only additions.
template <class R>
struct AngleTables {
  std::vector<R> sin, cos;
  AngleTables() {
    for (int w = -32768; w <= 32767; ++w) {
      sin.push_back(Sin(R(int32_t{w})));
      cos.push_back(Cos(R(int32_t{w})));
    }
  }
};

// The two logarithm arguments of a password: A * A and |B|, as SetupKeyFromSums forms them
// from the sums of SumPasswordTerms, term for term in the same order.
template <class R>
struct LnArguments {
  R aSquared, absB;
};

template <class R>
LnArguments<R> LnArgumentsOf(const AngleTables<R>& t, const std::string& password) {
  const int length = static_cast<int>(password.size());
  R shuffle(ShuffleSeed), stream(StreamSeed);
  for (int i = 1; i <= length / 2 + length % 2; ++i) {
    shuffle = shuffle + t.cos[KeyAngle(static_cast<uint8_t>(password[i - 1]), 20, i) + 32768];
  }
  for (int j = length / 2 + 1; j <= length; ++j) {
    stream = stream + t.sin[KeyAngle(static_cast<uint8_t>(password[j - 1]), 10, j) + 32768];
  }
  const R a = Frac(shuffle * kCipher1000<R>);
  return {a * a, Abs(Frac(stream * kCipher100<R>))};
}

// Mostly short passwords of typed characters, some long ones of any byte.
std::string RandomPassword(std::mt19937_64& rng) {
  const bool typed = rng() % 4 != 0;
  const int length = rng() % 8 == 0 ? 1 + static_cast<int>(rng() % 255)
                                    : 1 + static_cast<int>(rng() % 16);
  std::string password;
  for (int i = 0; i < length; ++i) {
    password.push_back(static_cast<char>(typed ? 32 + rng() % 95 : 1 + rng() % 255));
  }
  return password;
}

// MPFR's logarithm of x rounded once to the type's significand.
template <class R>
long double RoundedLn(long double x) {
  Mp in(64), out(kSignificandBits<R>);
  mpfr_set_ld(in, x, MPFR_RNDN);
  mpfr_log(out, in, MPFR_RNDN);
  return mpfr_get_ld(out, MPFR_RNDN);
}

template <class R>
class KeySetupLnTest : public ::testing::Test {
 protected:
  // Checks the logarithms of `passwords` random passwords from `seed`; returns how many
  // arguments it checked.
  static int CheckRandomPasswords(uint64_t seed, int passwords) {
    static const AngleTables<R> tables;
    std::mt19937_64 rng(seed);
    int checked = 0, wrong = 0;
    for (int k = 0; k < passwords; ++k) {
      const std::string password = RandomPassword(rng);
      const LnArguments<R> args = LnArgumentsOf(tables, password);
      for (const R x : {args.aSquared, args.absB}) {
        if (x == kCipherZero<R>) continue;
        ++checked;
        if (ToLd(Ln(x)) != RoundedLn<R>(ToLd(x)) && wrong++ < 5) {
          ADD_FAILURE() << "ln(" << static_cast<double>(ToLd(x)) << ") misrounded, password of "
                        << password.size() << " characters";
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    return checked;
  }
};

using Reals = ::testing::Types<Extended, Real48>;
TYPED_TEST_SUITE(KeySetupLnTest, Reals);

TYPED_TEST(KeySetupLnTest, TheArgumentsAreThoseOfSetupKey) {
  // Guards the shortcut through the tables: the same sums as key setup itself.
  using R = TypeParam;
  const AngleTables<R> tables;
  std::mt19937_64 rng(3);
  for (int k = 0; k < 200; ++k) {
    const std::string password = RandomPassword(rng);
    const PasswordSums<R> sums = SumPasswordTerms<R>(password);
    const R a = Frac(sums.Shuffle * kCipher1000<R>);
    const LnArguments<R> args = LnArgumentsOf(tables, password);
    ASSERT_TRUE(args.aSquared == a * a) << password;
    ASSERT_TRUE(args.absB == Abs(Frac(sums.Stream * kCipher100<R>))) << password;
  }
}

// Ten million arguments per real type, in four parts that can run side by side.
constexpr int kPasswordsPerPart = 1250000;

TYPED_TEST(KeySetupLnTest, RandomPasswordsPart1) {
  EXPECT_GT(this->CheckRandomPasswords(101, kPasswordsPerPart), 2 * kPasswordsPerPart - 100);
}
TYPED_TEST(KeySetupLnTest, RandomPasswordsPart2) {
  EXPECT_GT(this->CheckRandomPasswords(102, kPasswordsPerPart), 2 * kPasswordsPerPart - 100);
}
TYPED_TEST(KeySetupLnTest, RandomPasswordsPart3) {
  EXPECT_GT(this->CheckRandomPasswords(103, kPasswordsPerPart), 2 * kPasswordsPerPart - 100);
}
TYPED_TEST(KeySetupLnTest, RandomPasswordsPart4) {
  EXPECT_GT(this->CheckRandomPasswords(104, kPasswordsPerPart), 2 * kPasswordsPerPart - 100);
}

TYPED_TEST(KeySetupLnTest, ArgumentsWhoseLogarithmLiesNextToAMidpoint) {
  // For a midpoint m between two neighbouring results in the logarithms' range of key setup
  // (ln of (0, 1) down to about -88), x = exp(m) rounded and its nearest neighbours have a
  // logarithm within a few hundredths of an ulp of m, and often much closer.
  using R = TypeParam;
  const int bits = kSignificandBits<R>;
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> range(-88.0, -0.01);  // Real48 ends at 2^-128
  Mp m(bits + 1), x(bits), exact(test::kExactPrecision);
  double closest = 1.0;
  int checked = 0, wrong = 0;
  for (int k = 0; k < 20000; ++k) {
    mpfr_set_d(m, range(rng), MPFR_RNDN);
    mpfr_prec_round(m, bits, MPFR_RNDN);
    mpfr_prec_round(m, bits + 1, MPFR_RNDN);
    mpfr_nextabove(m);  // halfway between two results of `bits` bits
    mpfr_exp(x, m, MPFR_RNDN);
    for (int step = 0; step < 4; ++step) mpfr_nextbelow(x);
    for (int step = 0; step < 8; ++step, mpfr_nextabove(x)) {
      const R arg = test::FromLd<R>(mpfr_get_ld(x, MPFR_RNDN));  // exact: `bits` bits
      const long double got = ToLd(Ln(arg));
      mpfr_log(exact, x, MPFR_RNDN);
      const double error = UlpError(got, exact, bits);
      closest = std::min(closest, std::abs(0.5 - error));
      ++checked;
      if (error > 0.5 && wrong++ < 5) {
        ADD_FAILURE() << "ln(" << static_cast<double>(ToLd(arg)) << ") is " << error
                      << " ulp from the exact value";
      }
    }
  }
  std::printf("%d arguments, the nearest %.3g ulp from a midpoint\n", checked, closest);
  EXPECT_EQ(wrong, 0);
  EXPECT_LT(closest, 1e-4);  // the construction does reach the hard cases
}

TEST(KeySetupHardRoundings, ShortPasswordsNeedResultsNextToAMidpoint) {
  // "3h" needs cos(1020) and "l" ln(A * A); both exact values lie within a hundredth of an
  // ulp of a midpoint, and the results must be the nearer neighbours.
  const double cos_error = UlpError(Function::kCos, 1020.0L, ToLd(Cos(Extended(1020))), 64);
  EXPECT_GT(cos_error, 0.49);
  EXPECT_LE(cos_error, 0.5);
  const PasswordSums<Extended> sums = SumPasswordTerms<Extended>("l");
  const Extended a = Frac(sums.Shuffle * kCipher1000<Extended>);
  const double ln_error = UlpError(Function::kLn, ToLd(a * a), ToLd(Ln(a * a)), 64);
  EXPECT_GT(ln_error, 0.4999);
  EXPECT_LE(ln_error, 0.5);
}

}  // namespace
}  // namespace wex
