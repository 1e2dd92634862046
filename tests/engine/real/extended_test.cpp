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
#include "tests/engine/real/real_values.h"

namespace wex {
namespace {

using test::Function;
using test::Mp;
using test::FromLd;
using test::kExtendedDenormMin;
using test::kExtendedMax;
using test::RoundTo80;
using test::ToLd;
using test::UlpError;

#ifdef WEX_REAL_SMALL_SAMPLES
// Some loops divide this count by 3 or by 10, so a much smaller value would leave the denormal and
// near-1 samples almost empty. At 20000 the non-integer sine and cosine test still checks 2000
// arguments.
constexpr int kRandomSamples = 20000;
#else
constexpr int kRandomSamples = 150000;
#endif

// Both implementations of the extended real where the x87 unit exists, else the software
// one. Every test computes through the type under test and compares long double values.
#ifdef WEX_HAS_X87
using ExtendedTypes = ::testing::Types<X87Extended, SoftExtended>;
#else
using ExtendedTypes = ::testing::Types<SoftExtended>;
#endif

// Adapter that lets one test body serve each implementation: the argument goes from long double to
// T, the wex function chosen by overload runs on T, and the result comes back as long double.
// Trunc alone returns an int32_t and needs no conversion back.
template <class T>
struct Via {
  static long double Sin(long double x) { return ToLd(wex::Sin(FromLd<T>(x))); }
  static long double Cos(long double x) { return ToLd(wex::Cos(FromLd<T>(x))); }
  static long double Ln(long double x) { return ToLd(wex::Ln(FromLd<T>(x))); }
  static long double Sqrt(long double x) { return ToLd(wex::Sqrt(FromLd<T>(x))); }
  static long double Int(long double x) { return ToLd(wex::Int(FromLd<T>(x))); }
  static long double Frac(long double x) { return ToLd(wex::Frac(FromLd<T>(x))); }
  static long double Abs(long double x) { return ToLd(wex::Abs(FromLd<T>(x))); }
  static int32_t Trunc(long double x) { return wex::Trunc(FromLd<T>(x)); }
};

// These fixtures hold no state. Each exists so that its typed suite can be instantiated once per
// entry of ExtendedTypes, with the entry visible in a test as TypeParam.
template <class T>
class ExtendedSinCos : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedSinCos, ExtendedTypes);
template <class T>
class ExtendedLn : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedLn, ExtendedTypes);
template <class T>
class ExtendedSqrt : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedSqrt, ExtendedTypes);
template <class T>
class ExtendedKeystream : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedKeystream, ExtendedTypes);
template <class T>
class ExtendedIntFrac : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedIntFrac, ExtendedTypes);
template <class T>
class ExtendedTrunc : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedTrunc, ExtendedTypes);
template <class T>
class ExtendedAbs : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedAbs, ExtendedTypes);

// The largest error seen over a set of arguments, and where.
struct Worst {
  double ulps = 0.0;
  long double at = 0.0L;
  long double got = 0.0L;
  // The strict comparison keeps the first of several equal errors. Results with an error of 0 are
  // not recorded, so a run of exact results leaves all three fields at zero.
  void Note(double e, long double x, long double y) {
    if (e > ulps) {
      ulps = e;
      at = x;
      got = y;
    }
  }
};

// %La prints the argument and result in hexadecimal, which loses no bits, so a failing argument
// can be pasted back into a test. A text longer than the buffer is cut, not overrun.
std::string Describe(const char* what, const Worst& w) {
  char text[160];
  std::snprintf(text, sizeof text, "%s: worst %.6f ulp at x = %La (result %La)", what, w.ulps,
                w.at, w.got);
  return text;
}

// Returns significand * 2^exponent, so the exponent belongs to the lowest bit, not the leading
// one. Bits(1, -64) is 2^-64, while a significand with bit 63 set and exponent -64 lies in [1/2,
// 1).
long double Bits(uint64_t significand, int exponent) {
  return std::ldexp(static_cast<long double>(significand), exponent);
}

TYPED_TEST(ExtendedSinCos, EveryKeySetupArgumentIsCorrectlyRounded) {
  using F = Via<TypeParam>;
  Worst sin_worst, cos_worst;
  int sin_misrounded = 0, cos_misrounded = 0;
  // The counter is an int, so it can step past 32767 and end the loop; a 16-bit counter could not.
  // The range has 65536 values, and 0 is checked apart, which leaves the 65535 in the printed
  // totals.
  for (int w = -32768; w <= 32767; ++w) {
    const long double x = w;
    const long double s = F::Sin(x);
    const long double c = F::Cos(x);
    // UlpError scales by the exponent of the exact value, which sin 0 = 0 does not have. For the
    // other integers neither sine nor cosine is 0, because pi is irrational.
    if (w == 0) {
      EXPECT_EQ(s, 0.0L);
      EXPECT_EQ(c, 1.0L);
      continue;
    }
    const double es = UlpError(Function::kSin, x, s, 64);
    const double ec = UlpError(Function::kCos, x, c, 64);
    sin_worst.Note(es, x, s);
    cos_worst.Note(ec, x, c);
    // Rounding to nearest is off by at most half a unit in the last place, so anything above 0.5
    // means a neighbouring value was closer.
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

TYPED_TEST(ExtendedSinCos, SymmetriesHoldExactly) {
  using F = Via<TypeParam>;
  // The reduction and the kernels treat x and -x alike: sin is odd and cos even, bit for bit.
  for (int w = 1; w <= 32767; w += 7) {
    // Zero is left out because == cannot tell -0 from +0. The step of 7 gives 4681 arguments, from
    // 1 to 32761.
    const long double x = w;
    EXPECT_EQ(F::Sin(-x), -F::Sin(x)) << w;
    EXPECT_EQ(F::Cos(-x), F::Cos(x)) << w;
  }
}

TYPED_TEST(ExtendedSinCos, NonIntegerArgumentsAreCorrectlyRounded) {
  using F = Via<TypeParam>;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> coarse(-40000.0, 40000.0);
  Worst worst;
  for (int i = 0; i < kRandomSamples / 10; ++i) {
    // A double fills only 53 significand bits; the added term, below 2^-17, supplies the bits
    // beneath. Just above 32768 the double's last bit is worth 2^-37 and the 64-bit one 2^-48.
    const long double x =
        RoundTo80(static_cast<long double>(coarse(rng)) + Bits(rng() >> 1, -80));  // 64 bits
    worst.Note(UlpError(Function::kSin, x, F::Sin(x), 64), x, F::Sin(x));
    worst.Note(UlpError(Function::kCos, x, F::Cos(x), 64), x, F::Cos(x));
  }
  EXPECT_LE(worst.ulps, 0.5) << Describe("sin/cos", worst);
}

// The ln arguments of a test: evenly spaced and random points of (0, 1], the edges.
std::vector<long double> LnArgumentsInUnitInterval() {
  std::vector<long double> xs;
  const int n = kRandomSamples;
  // The last point is n / n, exactly 1, so the case ln 1 = 0 is always among the arguments.
  for (int k = 1; k <= n; ++k) xs.push_back(static_cast<long double>(k) / n);
  std::mt19937_64 rng(11);
  for (int k = 0; k < n; ++k) {  // uniform significands in [1/2, 1)
    // Setting bit 63 makes the significand a full 64 bits wide, so scaling by 2^-64 cannot fall
    // below 1/2.
    xs.push_back(Bits(rng() | (uint64_t{1} << 63), -64));
  }
  for (int k = 0; k < n; ++k) {  // every binade of the normal range
    // e runs from 0 down to -16381 and the value lies in [2^(e-1), 2^e), so the lowest binade
    // starts at 2^-16382, the smallest normal number.
    const int e = -static_cast<int>(rng() % 16382);
    xs.push_back(Bits(rng() | (uint64_t{1} << 63), e - 64));
  }
  for (int k = 0; k < n / 10; ++k) {  // just below 1: 1 - r * 2^-j
    // The amount subtracted is below 2^(1-j), and the random shift shrinks it further. Near 1,
    // ln(1 - d) is about -d, so an absolute error that is harmless elsewhere would be large
    // relative to the result.
    const int j = 1 + static_cast<int>(rng() % 64);
    xs.push_back(RoundTo80(1.0L - Bits(rng() >> (rng() % 64), -64 - j + 1)));
  }
  // Values in [1/2, 1) are 2^-64 apart, so these are the 1000 direct neighbours below 1.
  for (int k = 1; k <= 1000; ++k) xs.push_back(1.0L - Bits(k, -64));
  for (int e = 0; e >= -16445; --e) xs.push_back(Bits(1, e));  // powers of two, denormals too
  xs.push_back(LDBL_MIN);
  xs.push_back(LDBL_MIN + Bits(1, -16382 - 63));  // the next value
  xs.push_back(kExtendedDenormMin);
  const long double root_half = 0xb.504f333f9de6484p-4L;  // sqrt(1/2), rounded
  // Seven adjacent values centred on the rounded root, again 2^-64 apart.
  for (int k = -3; k <= 3; ++k) xs.push_back(root_half + Bits(k, -64));
  std::vector<long double> in_range;
  for (long double x : xs) {
    if (x > 0.0L && x <= 1.0L) in_range.push_back(x);
  }
  return in_range;
}

TYPED_TEST(ExtendedLn, UnitIntervalIsCorrectlyRounded) {
  using F = Via<TypeParam>;
  Worst worst;
  int misrounded = 0;
  const std::vector<long double> xs = LnArgumentsInUnitInterval();
  for (long double x : xs) {
    const long double y = F::Ln(x);
    // The exact logarithm is 0 here, so UlpError cannot be used. The sign is checked as well,
    // because -0 would pass the equality.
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

TYPED_TEST(ExtendedLn, WholePositiveRangeIsCorrectlyRounded) {
  using F = Via<TypeParam>;
  std::mt19937_64 rng(13);
  Worst worst;
  std::vector<long double> xs = {kExtendedMax, 2.0L, RoundTo80(0x1.6a09e667f3bcc908p+0L),
                                 1.0L + Bits(1, -63)};
  for (int e = 1; e <= 16383; ++e) xs.push_back(Bits(1, e));
  for (int k = 0; k < kRandomSamples / 3; ++k) {
    // e lies in -16382..16382 and the value in [2^e, 2^(e+1)), so every sample is a normal number.
    const int e = static_cast<int>(rng() % 32765) - 16382;
    xs.push_back(Bits(rng() | (uint64_t{1} << 63), e - 63));
  }
  for (int k = 0; k < kRandomSamples / 10; ++k) {  // denormals
    // The shift of 1 to 63 leaves a significand below 2^63, hence a value below 2^-16382, with a
    // varying number of leading zeros. It can come out as 0, which the loop below skips.
    xs.push_back(Bits(rng() >> (1 + rng() % 63), -16445));
  }
  for (long double x : xs) {
    if (!(x > 0.0L) || x == 1.0L) continue;
    worst.Note(UlpError(Function::kLn, x, F::Ln(x), 64), x, F::Ln(x));
  }
  EXPECT_LE(worst.ulps, 0.5) << Describe("ln", worst);
}

TYPED_TEST(ExtendedLn, KnownValuesAreExact) {
  using F = Via<TypeParam>;
  EXPECT_EQ(F::Ln(1.0L), 0.0L);
  // Rounded ln 2 and ln 1/2 to 64 bits.
  EXPECT_EQ(F::Ln(2.0L), 0xb.17217f7d1cf79acp-4L);
  EXPECT_EQ(F::Ln(0.5L), -0xb.17217f7d1cf79acp-4L);
  // Infinity has no exponent for UlpError to scale by, so this case is compared directly.
  EXPECT_EQ(F::Ln(std::numeric_limits<long double>::infinity()),
            std::numeric_limits<long double>::infinity());
}

TYPED_TEST(ExtendedSqrt, IsCorrectlyRounded) {
  using F = Via<TypeParam>;
  std::mt19937_64 rng(17);
  // At 64 bits of precision MPFR rounds the root once, to the same width as the type under test,
  // so the results can be compared for equality.
  Mp exact(64);
  int wrong = 0;
  long double first_wrong = 0.0L;
  for (int k = 0; k < kRandomSamples; ++k) {
    // Exponents from -200 to 199 cover even and odd ones, which a square root treats differently,
    // and stay far from overflow and denormals.
    const int e = static_cast<int>(rng() % 400) - 200;
    const long double x = Bits(rng() | (uint64_t{1} << 63), e - 63);
    mpfr_set_ld(exact, x, MPFR_RNDN);
    mpfr_sqrt(exact, exact, MPFR_RNDN);
    // The count rises only on a mismatch, since && skips it otherwise, and the post-increment is 0
    // just once, so first_wrong keeps the first failing argument.
    if (F::Sqrt(x) != mpfr_get_ld(exact, MPFR_RNDN) && wrong++ == 0) first_wrong = x;
  }
  EXPECT_EQ(wrong, 0) << "first at " << static_cast<double>(first_wrong);
  EXPECT_EQ(F::Sqrt(0.0L), 0.0L);
  EXPECT_EQ(F::Sqrt(0.25L), 0.5L);
  EXPECT_EQ(F::Sqrt(1.0e4L * 1.0e4L), 1.0e4L);
  // Just below 1, where the root lies a quarter ulp from both neighbours' midpoint.
  mpfr_set_ld(exact, 1.0L - Bits(1, -64), MPFR_RNDN);
  mpfr_sqrt(exact, exact, MPFR_RNDN);
  // The root is about 1 - 2^-65 - 2^-131, a hair below the midpoint 1 - 2^-65 of 1 - 2^-64 and 1.
  // It must round down to 1 - 2^-64, the argument itself.
  EXPECT_EQ(F::Sqrt(1.0L - Bits(1, -64)), mpfr_get_ld(exact, MPFR_RNDN));
}

TYPED_TEST(ExtendedKeystream, TwelveStreamStepsFromOneHalf) {
  // frac(sqrt(g) * 10000) from 0.5, and trunc(g * 256) of each value: these need all 64
  // significand bits (53 give 13 instead of 240 at the fourth step).
  using T = TypeParam;
  // First step: sqrt(0.5) * 10000 = 7071.0678..., the fraction is 0.0678..., and times 256 that is
  // 17.36, giving 17.
  const int expected[] = {17, 18, 95, 240, 14, 247, 27, 153, 149, 171, 208, 136};
  T g = T(0.5L);
  for (int k : expected) {
    // The result feeds the next step. The slope of sqrt(g) * 10000 is 5000 / sqrt(g), above 5000
    // for g < 1, so one wrong low bit soon reaches the output byte.
    g = Frac(Sqrt(g) * T(10000));
    EXPECT_EQ(Trunc(g * T(256)), k);
  }
}

struct RoundingCase {
  long double x;
  long double int_part;
  long double frac_part;
};

TYPED_TEST(ExtendedIntFrac, Table) {
  using F = Via<TypeParam>;
  // From 2^63 up the last of 64 significand bits is worth at least 1, so no fraction is possible.
  // At 2^62 it is worth 0.5, the largest binade that can still hold one.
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
      {-kExtendedMax, -kExtendedMax, 0.0L},
      {RoundTo80(7071.0678118654752440L), 7071.0L, RoundTo80(7071.0678118654752440L) - 7071.0L},
  };
  for (const RoundingCase& c : cases) {
    // The equality takes -0 and +0 as the same, so the table does not fix the sign of a zero part,
    // as for Int of -0.25.
    EXPECT_EQ(F::Int(c.x), c.int_part) << static_cast<double>(c.x);
    EXPECT_EQ(F::Frac(c.x), c.frac_part) << static_cast<double>(c.x);
  }
  EXPECT_TRUE(std::isnan(F::Int(std::numeric_limits<long double>::quiet_NaN())));
}

TYPED_TEST(ExtendedIntFrac, FracIsExactAndCarriesTheSign) {
  using F = Via<TypeParam>;
  std::mt19937_64 rng(19);
  for (int k = 0; k < kRandomSamples; ++k) {
    // Exponents from -70 to 69 give pure fractions below 0, mixed values from 0 to 62 and pure
    // integers from 63 up.
    const int e = static_cast<int>(rng() % 140) - 70;
    long double x = Bits(rng() | (uint64_t{1} << 63), e - 63);
    if (k & 1) x = -x;
    const long double f = F::Frac(x);
    const long double i = F::Int(x);
    // Both parts fit in 64 bits and their sum is x itself, so the check needs no tolerance.
    ASSERT_EQ(i + f, x) << static_cast<double>(x);
    ASSERT_LT(F::Abs(f), 1.0L);
    ASSERT_EQ(i, std::trunc(x));
    if (f != 0.0L) {
      ASSERT_EQ(std::signbit(f), std::signbit(x));
    }
  }
}

TYPED_TEST(ExtendedTrunc, Table) {
  using F = Via<TypeParam>;
  // The bounds apply after truncation: 2147483647.9 and -2147483648.9 lie outside int32_t but
  // truncate to its limits. The lowest value is written as a difference because 2147483648 does
  // not fit in an int32_t.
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
    EXPECT_EQ(F::Trunc(c.x), c.t) << static_cast<double>(c.x);
  }
}

TYPED_TEST(ExtendedAbs, ClearsTheSignOnly) {
  using F = Via<TypeParam>;
  EXPECT_EQ(F::Abs(-3.5L), 3.5L);
  EXPECT_EQ(F::Abs(3.5L), 3.5L);
  // -0 equals 0, so only the sign bit can show that it was cleared.
  EXPECT_FALSE(std::signbit(F::Abs(-0.0L)));
  EXPECT_EQ(F::Abs(-kExtendedMax), kExtendedMax);
  EXPECT_EQ(F::Abs(-kExtendedDenormMin), kExtendedDenormMin);
}

}  // namespace
}  // namespace wex
