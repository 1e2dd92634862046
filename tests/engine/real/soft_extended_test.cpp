// The software extended real against the x87 unit, bit for bit: ten million random operand
// pairs per operation over the whole range (denormal, overflowing and invalid results
// included), tables of the cases random operands hardly reach, and the integer part,
// fraction, truncation and conversions that the cipher and the progress bars use.
#include "engine/real/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "engine/real/x87_extended.h"

namespace wex {
namespace {

#ifdef WEX_REAL_SMALL_SAMPLES
constexpr int kPairs = 1000000;
#else
constexpr int kPairs = 10000000;
#endif

long double Ld(SoftExtended x) { return x.ToLongDouble(); }
SoftExtended Soft(long double x) { return SoftExtended(x); }

bool SameBits(long double a, long double b) {
  const ExtendedBits x = BitsOf(a), y = BitsOf(b);
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

std::string Hex(long double x) {
  const ExtendedBits b = BitsOf(x);
  char text[64];
  std::snprintf(text, sizeof text, "%04x:%016llx", b.sign_exponent,
                static_cast<unsigned long long>(b.significand));
  return text;
}

// Operands: every exponent, or a narrow band so that sums and differences interact, with
// significands that reach the carries and ties uniform bits hardly ever do; now and then a
// zero, a denormal, an infinity or a NaN.
class OperandSource {
 public:
  explicit OperandSource(uint64_t seed) : rng_(seed) {}

  uint64_t Significand() {
    switch (rng_() % 8) {
      case 0:
        return ~uint64_t{0};
      case 1:
        return uint64_t{1} << 63;
      case 2:
        return ~uint64_t{0} << (rng_() % 64) | (uint64_t{1} << 63);
      case 3:
        return (rng_() & rng_() & rng_()) | (uint64_t{1} << 63);
      case 4:
        return (~uint64_t{0} >> (rng_() % 64)) | (uint64_t{1} << 63);
      default:
        return rng_() | (uint64_t{1} << 63);
    }
  }

  long double Value(int low, int high) {
    const uint16_t sign = (rng_() & 1) ? 0x8000 : 0;
    const uint64_t pick = rng_() % 256;
    if (pick == 0) return X87FromBits({0, sign});
    if (pick == 1) return X87FromBits({Significand() >> (1 + rng_() % 63), sign});  // denormal
    if (pick == 2) return X87FromBits({uint64_t{1} << 63, static_cast<uint16_t>(sign | 0x7fff)});
    if (pick == 3) return X87FromBits({Significand() | (uint64_t{1} << 62),
                                       static_cast<uint16_t>(sign | 0x7fff)});  // quiet NaN
    const int e = low + static_cast<int>(rng_() % static_cast<uint64_t>(high - low + 1));
    return X87FromBits({Significand(), static_cast<uint16_t>(sign | e)});
  }

  // A pair from the whole range or from a band of a few exponents.
  std::pair<long double, long double> Pair() {
    if (rng_() % 2) return {Value(1, 0x7ffe), Value(1, 0x7ffe)};
    const int centre = 1 + static_cast<int>(rng_() % 0x7ffe);
    const int low = std::max(1, centre - 70), high = std::min(0x7ffe, centre + 70);
    return {Value(low, high), Value(low, high)};
  }

  uint64_t Next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

struct BinaryOperation {
  const char* name;
  long double (*x87)(long double, long double);
  SoftExtended (*soft)(SoftExtended, SoftExtended);
};

// Volatile operands keep the compiler from evaluating the x87 side at compile time.
long double X87Add(long double a, long double b) {
  volatile long double x = a, y = b;
  return x + y;
}
long double X87Sub(long double a, long double b) {
  volatile long double x = a, y = b;
  return x - y;
}
long double X87Mul(long double a, long double b) {
  volatile long double x = a, y = b;
  return x * y;
}
long double X87Div(long double a, long double b) {
  volatile long double x = a, y = b;
  return x / y;
}

const BinaryOperation kOperations[] = {
    {"+", X87Add, [](SoftExtended a, SoftExtended b) { return a + b; }},
    {"-", X87Sub, [](SoftExtended a, SoftExtended b) { return a - b; }},
    {"*", X87Mul, [](SoftExtended a, SoftExtended b) { return a * b; }},
    {"/", X87Div, [](SoftExtended a, SoftExtended b) { return a / b; }},
};

// Compares one operation on one pair; reports the first few differences.
bool Agrees(const BinaryOperation& op, long double a, long double b, int* reported) {
  const long double expected = op.x87(a, b);
  const long double got = Ld(op.soft(Soft(a), Soft(b)));
  if (SameBits(expected, got)) return true;
  if ((*reported)++ < 5) {
    ADD_FAILURE() << Hex(a) << " " << op.name << " " << Hex(b) << ": x87 " << Hex(expected)
                  << ", software " << Hex(got);
  }
  return false;
}

TEST(SoftExtendedAgainstX87, RandomOperandsOfEveryOperation) {
  for (const BinaryOperation& op : kOperations) {
    OperandSource source(31);
    int wrong = 0, reported = 0;
    for (int k = 0; k < kPairs; ++k) {
      const auto [a, b] = source.Pair();
      wrong += !Agrees(op, a, b, &reported);
    }
    EXPECT_EQ(wrong, 0) << op.name;
  }
}

TEST(SoftExtendedAgainstX87, RandomSquareRoots) {
  OperandSource source(37);
  int wrong = 0;
  for (int k = 0; k < kPairs; ++k) {
    const long double x = source.Value(1, 0x7ffe);
    const long double expected = Sqrt(x);
    const long double got = Ld(Sqrt(Soft(x)));
    if (!SameBits(expected, got) && wrong++ < 5) {
      ADD_FAILURE() << "sqrt " << Hex(x) << ": x87 " << Hex(expected) << ", software " << Hex(got);
    }
  }
  EXPECT_EQ(wrong, 0);
}

long double Bits(uint64_t significand, int exponent) {
  return std::ldexp(static_cast<long double>(significand), exponent);
}

TEST(SoftExtendedAgainstX87, EdgeCasesOfTheArithmetic) {
  const long double ulp1 = Bits(1, -63);  // the ulp of 1
  const long double max = LDBL_MAX, min = LDBL_MIN;
  const long double denorm = std::numeric_limits<long double>::denorm_min();
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double all_ones = Bits(~uint64_t{0}, -64);  // just below 1
  const struct {
    long double a, b;
  } pairs[] = {
      {1.0L, ulp1 / 2},                 // a tie, rounds to the even 1
      {1.0L + ulp1, ulp1 / 2},          // a tie, rounds up to even
      {1.0L, ulp1 / 2 + Bits(1, -130)},  // just above the tie
      {1.0L, -ulp1 / 4},                // below 1 the ulp halves
      {all_ones, Bits(1, -65)},          // a carry into the exponent
      {all_ones, all_ones},
      {max, max},                        // overflow to infinity
      {max, -max},
      {max, Bits(1, 16383 - 64)},        // half an ulp of the largest value: overflows on a tie
      {min, -min / 2},                   // into the denormals
      {min, min},
      {denorm, denorm},
      {min, denorm},
      {-min, min},                       // exact cancellation: +0
      {0.0L, -0.0L},
      {-0.0L, -0.0L},
      {inf, -inf},
      {inf, 0.0L},
      {inf, inf},
      {0.0L, 0.0L},
      {3.0L, 7.0L},
      {1.0L, 3.0L},
      {Bits(3, -8000), Bits(3, -8400)},  // a product below the denormals
      {Bits(3, -8000), Bits(5, 8000)},
      {Bits(1, -16382), 0.5L},           // the smallest normal halved: a denormal, exact
      {Bits(3, -16383), 0.5L},           // a denormal's tie
      {Bits(0xffffffffffffffffULL, -16382 - 63), Bits(1, 0)},
      {1e4L, 7071.0678118654752440L},
      {std::numeric_limits<long double>::quiet_NaN(), 1.0L},
  };
  int reported = 0;
  for (const auto& p : pairs) {
    for (const BinaryOperation& op : kOperations) {
      Agrees(op, p.a, p.b, &reported);
      Agrees(op, p.b, p.a, &reported);
      Agrees(op, -p.a, p.b, &reported);
    }
  }
}

TEST(SoftExtendedAgainstX87, EdgeCasesOfTheSquareRoot) {
  std::vector<long double> xs = {0.0L, -0.0L, 1.0L, 2.0L, 4.0L, 0.25L, LDBL_MAX, LDBL_MIN,
                                 std::numeric_limits<long double>::denorm_min(), -1.0L,
                                 std::numeric_limits<long double>::infinity(),
                                 -std::numeric_limits<long double>::infinity(),
                                 Bits(~uint64_t{0}, -64), Bits(~uint64_t{0}, -63)};
  std::mt19937_64 rng(41);
  for (int k = 0; k < 100000; ++k) {
    // Exact squares of 32-bit integers, and their neighbours one ulp away, at any exponent.
    const uint64_t r = (rng() >> 32) | (uint64_t{1} << 31);
    const int e = static_cast<int>(rng() % 32000) - 16000;
    const long double square = Bits(r * r, e);
    xs.push_back(square);
    xs.push_back(std::nextafter(square, 0.0L));
    xs.push_back(std::nextafter(square, LDBL_MAX));
  }
  int wrong = 0;
  for (const long double x : xs) {
    const long double expected = Sqrt(x), got = Ld(Sqrt(Soft(x)));
    if (!SameBits(expected, got) && wrong++ < 5) {
      ADD_FAILURE() << "sqrt " << Hex(x) << ": x87 " << Hex(expected) << ", software " << Hex(got);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SoftExtendedAgainstX87, IntFracTruncAbsAndComparisons) {
  OperandSource source(43);
  int wrong = 0;
  for (int k = 0; k < kPairs / 10; ++k) {
    // Mostly the cipher's range: below 2^70, where the binary point lies inside the bits.
    const long double x = k % 4 == 0 ? source.Value(1, 0x7ffe) : source.Value(16383 - 70, 16383 + 70);
    const long double y = source.Value(16383 - 70, 16383 + 70);
    const SoftExtended s = Soft(x);
    bool same = SameBits(Int(x), Ld(Int(s))) && SameBits(Frac(x), Ld(Frac(s))) &&
                SameBits(Abs(x), Ld(Abs(s)));
    same = same && (x < y) == (s < Soft(y)) && (x == y) == (s == Soft(y)) &&
           (x > y) == (s > Soft(y)) && (x == x) == (s == s);
    if (std::isfinite(x) && std::fabs(x) < 2147483648.0L) same = same && Trunc(x) == Trunc(s);
    if (std::isfinite(x) && std::fabs(x) < 0x1p62L) {
      same = same && static_cast<int64_t>(x) == static_cast<int64_t>(s);
    }
    if (!same && wrong++ < 5) ADD_FAILURE() << Hex(x) << " / " << Hex(y);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SoftExtendedAgainstX87, ConversionsAreExact) {
  std::mt19937_64 rng(47);
  for (int k = 0; k < 100000; ++k) {
    const int64_t wide = static_cast<int64_t>(rng()) >> (rng() % 64);
    const int32_t narrow = static_cast<int32_t>(rng()) >> (rng() % 32);
    const float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    ASSERT_TRUE(SameBits(static_cast<long double>(wide), Ld(SoftExtended(wide)))) << wide;
    ASSERT_TRUE(SameBits(static_cast<long double>(narrow), Ld(SoftExtended(narrow)))) << narrow;
    if (!std::isnan(f)) {
      ASSERT_TRUE(SameBits(static_cast<long double>(f), Ld(SoftExtended(f)))) << f;
    }
  }
  EXPECT_TRUE(SameBits(Ld(SoftExtended(INT64_MIN)), static_cast<long double>(INT64_MIN)));
  EXPECT_TRUE(SameBits(Ld(SoftExtended(-0.0f)), -0.0L));
}

}  // namespace
}  // namespace wex
