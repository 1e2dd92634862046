// The x87 integer part over every kind of value: Int and Frac in the edge cases one by one
// with their signs, and FRNDINT's truncation (IntegralTowardZero), Int, Frac and the loop form
// FracOfNonNegative at random values of every exponent against a truncation done on the
// bits. Int must also leave the caller's control word as it found it.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/real/x87_extended.h"

namespace wex {
namespace {

struct RawBits {
  uint64_t significand = 0;
  uint16_t signExponent = 0;
};

RawBits RawBitsOf(long double x) {
  RawBits b;
  std::memcpy(&b.significand, &x, 8);
  std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return b;
}

long double FromRawBits(uint64_t significand, uint16_t signExponent) {
  long double x = 0.0L;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent, 2);
  return x;
}

// Rounding toward zero on the bits alone: the significand bits below the binary point are
// cleared, with the sign kept (so -0 below 1 in magnitude, for negative values).
long double TruncatedByBits(long double x) {
  const RawBits b = RawBitsOf(x);
  const int exponent = (b.signExponent & 0x7fff) - 16383;
  if ((b.signExponent & 0x7fff) == 0x7fff || exponent >= 63) return x;
  if (exponent < 0) return FromRawBits(0, b.signExponent & 0x8000);
  const uint64_t keep = ~uint64_t{0} << (63 - exponent);
  return FromRawBits(b.significand & keep, b.signExponent);
}

bool SameBits(long double a, long double b) {
  const RawBits x = RawBitsOf(a), y = RawBitsOf(b);
  return x.significand == y.significand && x.signExponent == y.signExponent;
}

uint16_t ControlWord() {
  uint16_t cw = 0;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

struct IntFracCase {  // Int of a value in (-1, 0] is +0, Frac of -0 is -0
  long double x;
  long double intPart;   // compared bit for bit, sign of zero included
  long double fracPart;  // likewise
};

TEST(ExtendedIntegerPart, EdgeCasesBitForBit) {
  const long double ulpBelowOne = 1.0L - 0x1p-64L;
  const long double two63 = 0x1p63L;
  const long double largestBelow2To63 = two63 - 1.0L;  // 64 significant bits, integral
  const long double halfBelow2To63 = 0x1p62L + 0.5L;   // the last binade with a half
  const long double denormal = std::numeric_limits<long double>::denorm_min();
  const long double inf = std::numeric_limits<long double>::infinity();
  const IntFracCase cases[] = {
      {0.0L, 0.0L, 0.0L},
      {-0.0L, 0.0L, -0.0L},
      {denormal, 0.0L, denormal},
      {-denormal, 0.0L, -denormal},
      {LDBL_MIN, 0.0L, LDBL_MIN},
      {0.25L, 0.0L, 0.25L},
      {-0.25L, 0.0L, -0.25L},
      {0.5L, 0.0L, 0.5L},
      {ulpBelowOne, 0.0L, ulpBelowOne},
      {-ulpBelowOne, 0.0L, -ulpBelowOne},
      {1.0L, 1.0L, 0.0L},
      {-1.0L, -1.0L, 0.0L},
      {1.0L + 0x1p-63L, 1.0L, 0x1p-63L},
      {2.5L, 2.0L, 0.5L},
      {-2.5L, -2.0L, -0.5L},
      {3.5L, 3.0L, 0.5L},  // truncation, not rounding to even
      {-3.75L, -3.0L, -0.75L},
      {9999.99L, 9999.0L, 9999.99L - 9999.0L},
      {12345.0L, 12345.0L, 0.0L},
      {-12345.0L, -12345.0L, 0.0L},
      {halfBelow2To63, 0x1p62L, 0.5L},
      {-halfBelow2To63, -0x1p62L, -0.5L},
      {largestBelow2To63, largestBelow2To63, 0.0L},
      {-largestBelow2To63, -largestBelow2To63, 0.0L},
      {two63, two63, 0.0L},
      {-two63, -two63, 0.0L},
      {0x1p64L - 2.0L, 0x1p64L - 2.0L, 0.0L},
      {0x1p70L + 0x1p7L, 0x1p70L + 0x1p7L, 0.0L},
      {-(0x1p100L + 0x1p37L), -(0x1p100L + 0x1p37L), 0.0L},
      {LDBL_MAX, LDBL_MAX, 0.0L},
      {-LDBL_MAX, -LDBL_MAX, 0.0L},
      {inf, inf, std::numeric_limits<long double>::quiet_NaN()},
      {-inf, -inf, std::numeric_limits<long double>::quiet_NaN()},
  };
  for (const IntFracCase& c : cases) {
    const long double i = Int(c.x);
    const long double f = Frac(c.x);
    EXPECT_TRUE(SameBits(i, c.intPart)) << "Int(" << static_cast<double>(c.x) << ") = " << static_cast<double>(i);
    if (std::isnan(c.fracPart)) {
      EXPECT_TRUE(std::isnan(f)) << static_cast<double>(c.x);
    } else {
      EXPECT_TRUE(SameBits(f, c.fracPart))
          << "Frac(" << static_cast<double>(c.x) << ") = " << static_cast<double>(f);
    }
  }
  EXPECT_TRUE(std::isnan(Int(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(Frac(-std::numeric_limits<long double>::quiet_NaN())));
}

TEST(ExtendedIntegerPart, EveryExponentAgainstTheBits) {
  std::mt19937_64 rng(63);
  // Every exponent of the format, denormals and the largest binade included, each with
  // random significands of both signs.
  for (int biased = 0; biased < 0x7fff; ++biased) {
    for (int k = 0; k < 8; ++k) {
      uint64_t significand = rng();
      if (biased != 0) significand |= uint64_t{1} << 63;  // normal: explicit integer bit
      else significand &= ~(uint64_t{1} << 63);
      if (k == 0) significand &= ~uint64_t{0} << 40;  // short significands end in zeros
      const uint16_t sign = (k & 1) ? 0x8000 : 0;
      const long double x = FromRawBits(significand, static_cast<uint16_t>(sign | biased));
      const long double expected = TruncatedByBits(x);
      const IntControl control = CurrentIntControl();
      ASSERT_TRUE(SameBits(IntegralTowardZero(x, control), expected)) << std::hexfloat << x;
      const long double i = Int(x);
      ASSERT_TRUE(SameBits(i, expected == 0.0L ? 0.0L : expected)) << std::hexfloat << x;
      if (!std::signbit(x)) {
        ASSERT_TRUE(SameBits(FracOfNonNegative(x, control), Frac(x))) << std::hexfloat << x;
      }
      const long double f = Frac(x);
      ASSERT_EQ(i + f, x) << std::hexfloat << x;  // exact
      ASSERT_LT(std::fabs(f), 1.0L);
      if (f != 0.0L) {
        ASSERT_EQ(std::signbit(f), std::signbit(x)) << std::hexfloat << x;
      }
    }
  }
}

TEST(ExtendedIntegerPart, KeepsTheCallersControlWord) {
  const uint16_t before = ControlWord();
  EXPECT_EQ(Int(2.75L), 2.0L);
  EXPECT_EQ(ControlWord(), before);

  // Under another rounding direction Int still truncates, and the direction stays.
  const int saved = std::fegetround();
  for (const int direction : {FE_UPWARD, FE_DOWNWARD, FE_TONEAREST}) {
    ASSERT_EQ(std::fesetround(direction), 0);
    const uint16_t set = ControlWord();
    volatile long double x = -2.75L;
    EXPECT_EQ(Int(x), -2.0L) << direction;
    EXPECT_EQ(Frac(x), -0.75L) << direction;
    EXPECT_EQ(ControlWord(), set) << direction;
    EXPECT_EQ(std::fegetround(), direction);
  }
  std::fesetround(saved);
}

}  // namespace
}  // namespace wex
