// Extended: sin and cos of every key setup argument, ln over (0, 1] and beyond, correctly
// rounded against MPFR's exact values; the square root against MPFR's correctly rounded one;
// int, frac, trunc and abs.
#include "engine/real/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "tests/engine/real/mpfr_oracle.h"

namespace wex {
namespace {

using test::Function;
using test::Mp;
using test::UlpError;

#ifdef WEX_REAL_SMALL_SAMPLES
constexpr int kRandomSamples = 20000;
#else
constexpr int kRandomSamples = 150000;
#endif

// The largest error seen over a set of arguments, and where.
struct Worst {
  double ulps = 0.0;
  long double at = 0.0L;
  long double got = 0.0L;
  void Note(double e, long double x, long double y) {
    if (e > ulps) {
      ulps = e;
      at = x;
      got = y;
    }
  }
};

std::string Describe(const char* what, const Worst& w) {
  char text[160];
  std::snprintf(text, sizeof text, "%s: worst %.6f ulp at x = %La (result %La)", what, w.ulps,
                w.at, w.got);
  return text;
}

long double Bits(uint64_t significand, int exponent) {
  return std::ldexp(static_cast<long double>(significand), exponent);
}

TEST(ExtendedSinCos, EveryKeySetupArgumentIsCorrectlyRounded) {
  Worst sin_worst, cos_worst;
  int sin_misrounded = 0, cos_misrounded = 0;
  for (int w = -32768; w <= 32767; ++w) {
    const long double x = w;
    const long double s = Sin(x);
    const long double c = Cos(x);
    if (w == 0) {
      EXPECT_EQ(s, 0.0L);
      EXPECT_EQ(c, 1.0L);
      continue;
    }
    const double es = UlpError(Function::kSin, x, s, 64);
    const double ec = UlpError(Function::kCos, x, c, 64);
    sin_worst.Note(es, x, s);
    cos_worst.Note(ec, x, c);
    sin_misrounded += es > 0.5;
    cos_misrounded += ec > 0.5;
  }
  std::printf("%s, %d of 65535 not correctly rounded\n", Describe("sin", sin_worst).c_str(),
              sin_misrounded);
  std::printf("%s, %d of 65535 not correctly rounded\n", Describe("cos", cos_worst).c_str(),
              cos_misrounded);
  EXPECT_LE(sin_worst.ulps, 0.5) << Describe("sin", sin_worst);
  EXPECT_LE(cos_worst.ulps, 0.5) << Describe("cos", cos_worst);
  EXPECT_EQ(sin_misrounded, 0);
  EXPECT_EQ(cos_misrounded, 0);
}

TEST(ExtendedSinCos, SymmetriesHoldExactly) {
  // The reduction and the kernels treat x and -x alike: sin is odd and cos even, bit for bit.
  for (int w = 1; w <= 32767; w += 7) {
    const long double x = w;
    EXPECT_EQ(Sin(-x), -Sin(x)) << w;
    EXPECT_EQ(Cos(-x), Cos(x)) << w;
  }
}

TEST(ExtendedSinCos, NonIntegerArgumentsAreCorrectlyRounded) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> coarse(-40000.0, 40000.0);
  Worst worst;
  for (int i = 0; i < kRandomSamples / 10; ++i) {
    const long double x =
        static_cast<long double>(coarse(rng)) + Bits(rng() >> 1, -80);  // all 64 bits used
    worst.Note(UlpError(Function::kSin, x, Sin(x), 64), x, Sin(x));
    worst.Note(UlpError(Function::kCos, x, Cos(x), 64), x, Cos(x));
  }
  EXPECT_LE(worst.ulps, 0.5) << Describe("sin/cos", worst);
}

// The ln arguments of a test: evenly spaced and random points of (0, 1], the edges.
std::vector<long double> LnArgumentsInUnitInterval() {
  std::vector<long double> xs;
  const int n = kRandomSamples;
  for (int k = 1; k <= n; ++k) xs.push_back(static_cast<long double>(k) / n);
  std::mt19937_64 rng(11);
  for (int k = 0; k < n; ++k) {  // uniform significands in [1/2, 1)
    xs.push_back(Bits(rng() | (uint64_t{1} << 63), -64));
  }
  for (int k = 0; k < n; ++k) {  // every binade of the normal range
    const int e = -static_cast<int>(rng() % 16382);
    xs.push_back(Bits(rng() | (uint64_t{1} << 63), e - 64));
  }
  for (int k = 0; k < n / 10; ++k) {  // just below 1: 1 - r * 2^-j
    const int j = 1 + static_cast<int>(rng() % 64);
    xs.push_back(1.0L - Bits(rng() >> (rng() % 64), -64 - j + 1));
  }
  for (int k = 1; k <= 1000; ++k) xs.push_back(1.0L - Bits(k, -64));
  for (int e = 0; e >= -16445; --e) xs.push_back(Bits(1, e));  // powers of two, denormals too
  xs.push_back(LDBL_MIN);
  xs.push_back(std::nextafter(LDBL_MIN, 1.0L));
  xs.push_back(std::numeric_limits<long double>::denorm_min());
  const long double root_half = 0xb.504f333f9de6484p-4L;  // sqrt(1/2), rounded
  for (int k = -3; k <= 3; ++k) xs.push_back(root_half + Bits(k, -64));
  std::vector<long double> in_range;
  for (long double x : xs) {
    if (x > 0.0L && x <= 1.0L) in_range.push_back(x);
  }
  return in_range;
}

TEST(ExtendedLn, UnitIntervalIsCorrectlyRounded) {
  Worst worst;
  int misrounded = 0;
  const std::vector<long double> xs = LnArgumentsInUnitInterval();
  for (long double x : xs) {
    const long double y = Ln(x);
    if (x == 1.0L) {
      EXPECT_EQ(y, 0.0L);
      EXPECT_FALSE(std::signbit(y));
      continue;
    }
    const double e = UlpError(Function::kLn, x, y, 64);
    worst.Note(e, x, y);
    misrounded += e > 0.5;
  }
  std::printf("%s, %d of %zu not correctly rounded\n", Describe("ln (0,1]", worst).c_str(),
              misrounded, xs.size());
  EXPECT_LE(worst.ulps, 0.5) << Describe("ln", worst);
  EXPECT_EQ(misrounded, 0);
}

TEST(ExtendedLn, WholePositiveRangeIsCorrectlyRounded) {
  std::mt19937_64 rng(13);
  Worst worst;
  std::vector<long double> xs = {LDBL_MAX, 2.0L, 0x1.6a09e667f3bcc908p+0L, 1.0L + Bits(1, -63)};
  for (int e = 1; e <= 16383; ++e) xs.push_back(Bits(1, e));
  for (int k = 0; k < kRandomSamples / 3; ++k) {
    const int e = static_cast<int>(rng() % 32765) - 16382;
    xs.push_back(Bits(rng() | (uint64_t{1} << 63), e - 63));
  }
  for (int k = 0; k < kRandomSamples / 10; ++k) {  // denormals
    xs.push_back(Bits(rng() >> (1 + rng() % 63), -16445));
  }
  for (long double x : xs) {
    if (!(x > 0.0L) || x == 1.0L) continue;
    worst.Note(UlpError(Function::kLn, x, Ln(x), 64), x, Ln(x));
  }
  EXPECT_LE(worst.ulps, 0.5) << Describe("ln", worst);
}

TEST(ExtendedLn, KnownValuesAreExact) {
  EXPECT_EQ(Ln(1.0L), 0.0L);
  // Rounded ln 2 and ln 1/2 to 64 bits.
  EXPECT_EQ(Ln(2.0L), 0xb.17217f7d1cf79acp-4L);
  EXPECT_EQ(Ln(0.5L), -0xb.17217f7d1cf79acp-4L);
  EXPECT_EQ(Ln(std::numeric_limits<long double>::infinity()),
            std::numeric_limits<long double>::infinity());
}

TEST(ExtendedSqrt, IsCorrectlyRounded) {
  std::mt19937_64 rng(17);
  Mp exact(64);
  int wrong = 0;
  long double first_wrong = 0.0L;
  for (int k = 0; k < kRandomSamples; ++k) {
    const int e = static_cast<int>(rng() % 400) - 200;
    const long double x = Bits(rng() | (uint64_t{1} << 63), e - 63);
    mpfr_set_ld(exact, x, MPFR_RNDN);
    mpfr_sqrt(exact, exact, MPFR_RNDN);
    if (Sqrt(x) != mpfr_get_ld(exact, MPFR_RNDN) && wrong++ == 0) first_wrong = x;
  }
  EXPECT_EQ(wrong, 0) << "first at " << static_cast<double>(first_wrong);
  EXPECT_EQ(Sqrt(0.0L), 0.0L);
  EXPECT_EQ(Sqrt(0.25L), 0.5L);
  EXPECT_EQ(Sqrt(1.0e4L * 1.0e4L), 1.0e4L);
  // Just below 1, where the root lies a quarter ulp from both neighbours' midpoint.
  mpfr_set_ld(exact, 1.0L - Bits(1, -64), MPFR_RNDN);
  mpfr_sqrt(exact, exact, MPFR_RNDN);
  EXPECT_EQ(Sqrt(1.0L - Bits(1, -64)), mpfr_get_ld(exact, MPFR_RNDN));
}

TEST(ExtendedKeystream, TwelveStreamStepsFromOneHalf) {
  // frac(sqrt(g) * 10000) from 0.5, and trunc(g * 256) of each value: these need all 64
  // significand bits (53 give 13 instead of 240 at the fourth step).
  const int expected[] = {17, 18, 95, 240, 14, 247, 27, 153, 149, 171, 208, 136};
  long double g = 0.5L;
  for (int k : expected) {
    g = Frac(Sqrt(g) * 10000.0L);
    EXPECT_EQ(Trunc(g * 256.0L), k);
  }
}

struct RoundingCase {
  long double x;
  long double int_part;
  long double frac_part;
};

TEST(ExtendedIntFrac, Table) {
  const long double big = 0x1p63L;
  const RoundingCase cases[] = {
      {0.0L, 0.0L, 0.0L},
      {2.5L, 2.0L, 0.5L},
      {-2.5L, -2.0L, -0.5L},
      {-0.25L, 0.0L, -0.25L},
      {1.0L - Bits(1, -64), 0.0L, 1.0L - Bits(1, -64)},
      {-(1.0L - Bits(1, -64)), 0.0L, -(1.0L - Bits(1, -64))},
      {12345.0L, 12345.0L, 0.0L},
      {-12345.0L, -12345.0L, 0.0L},
      {0x1p62L + 0.5L, 0x1p62L, 0.5L},
      {-(0x1p62L + 0.5L), -0x1p62L, -0.5L},
      {big - 1.0L, big - 1.0L, 0.0L},
      {big, big, 0.0L},
      {-big, -big, 0.0L},
      {0x1p70L + 0x1p7L, 0x1p70L + 0x1p7L, 0.0L},
      {-LDBL_MAX, -LDBL_MAX, 0.0L},
      {7071.0678118654752440L, 7071.0L, 7071.0678118654752440L - 7071.0L},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(Int(c.x), c.int_part) << static_cast<double>(c.x);
    EXPECT_EQ(Frac(c.x), c.frac_part) << static_cast<double>(c.x);
  }
  EXPECT_TRUE(std::isnan(Int(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(ExtendedIntFrac, FracIsExactAndCarriesTheSign) {
  std::mt19937_64 rng(19);
  for (int k = 0; k < kRandomSamples; ++k) {
    const int e = static_cast<int>(rng() % 140) - 70;
    long double x = Bits(rng() | (uint64_t{1} << 63), e - 63);
    if (k & 1) x = -x;
    const long double f = Frac(x);
    const long double i = Int(x);
    ASSERT_EQ(i + f, x) << static_cast<double>(x);
    ASSERT_LT(Abs(f), 1.0L);
    ASSERT_EQ(i, std::trunc(x));
    if (f != 0.0L) {
      ASSERT_EQ(std::signbit(f), std::signbit(x));
    }
  }
}

TEST(ExtendedTrunc, Table) {
  const struct {
    long double x;
    int32_t t;
  } cases[] = {
      {0.0L, 0},           {0.999L, 0},        {-0.999L, 0},
      {255.99L, 255},      {-255.99L, -255},   {2147483647.0L, 2147483647},
      {2147483647.9L, 2147483647},             {-2147483648.0L, -2147483647 - 1},
      {-2147483648.9L, -2147483647 - 1},       {100.0L * 0.5L, 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trunc(c.x), c.t) << static_cast<double>(c.x);
  }
}

TEST(ExtendedAbs, ClearsTheSignOnly) {
  EXPECT_EQ(Abs(-3.5L), 3.5L);
  EXPECT_EQ(Abs(3.5L), 3.5L);
  EXPECT_FALSE(std::signbit(Abs(-0.0L)));
  EXPECT_EQ(Abs(-LDBL_MAX), LDBL_MAX);
  EXPECT_EQ(Abs(-std::numeric_limits<long double>::denorm_min()),
            std::numeric_limits<long double>::denorm_min());
}

}  // namespace
}  // namespace wex
