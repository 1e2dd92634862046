// Real48: +, -, *, / and Sqrt bit for bit against MPFR at 40 bits, the edges of rounding
// and range, the keystream step, conversions, the byte layout, comparisons, int and frac.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/real/real48.h"
#include "tests/engine/real/real48_oracle.h"

namespace wex {
namespace {

using test::Expected;
using test::kReal48Samples;
using test::MakeReal48;
using test::Mp;
using test::Pow2Real48;
using test::Real48Source;
using test::SetMp;

std::string Hex(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

// Pairs an MPFR function with the Real48 operator it checks. The first character of name also
// selects the operation in the tests.
struct BinaryOp {
  const char* name;
  int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  Real48 (*real48)(Real48, Real48);
};

const BinaryOp kOps[] = {
    {"+", mpfr_add, [](Real48 a, Real48 b) { return a + b; }},
    {"-", mpfr_sub, [](Real48 a, Real48 b) { return a - b; }},
    {"*", mpfr_mul, [](Real48 a, Real48 b) { return a * b; }},
    {"/", mpfr_div, [](Real48 a, Real48 b) { return a / b; }},
};

// Checks op(a, b) against MPFR; returns false (and reports) on a mismatch. Results beyond
// the range are not computed.
bool MatchesMpfr(const BinaryOp& op, Real48 a, Real48 b) {
  // Real48 has 40 significand bits, 39 stored and one implied. With all three numbers at 40 bits,
  // MPFR rounds the exact result once, as the operator under test must.
  Mp ma(40), mb(40), mr(40);
  SetMp(ma, a);
  SetMp(mb, b);
  op.mpfr(mr, ma, mb, MPFR_RNDN);
  long double expected = 0.0L;
  // Expected turns MPFR's result into the value Real48 should give, and returns false where there
  // is none to compare; such a pair counts as a match.
  if (!Expected(mr, &expected)) return true;
  const long double got = op.real48(a, b).ToLongDouble();
  if (got == expected) return true;
  // ADD_FAILURE does not stop the test, so the callers can count mismatches and go on to further
  // operands.
  ADD_FAILURE() << Hex(a.ToLongDouble()) << " " << op.name << " " << Hex(b.ToLongDouble())
                << " gave " << Hex(got) << ", expected " << Hex(expected);
  return false;
}

TEST(Real48Arithmetic, RandomOperandsMatchMpfrBitForBit) {
  Real48Source source(29);
  // The source is not reseeded between operators, so each one continues the random sequence. The
  // limit of 5 failures keeps a broken operator from flooding the log.
  for (const BinaryOp& op : kOps) {
    int failures = 0;
    for (int k = 0; k < kReal48Samples && failures < 5; ++k) {
      const Real48 a = source.Value(1, 255);
      Real48 b;
      if (op.name[0] == '+' || op.name[0] == '-') {
        // Mostly nearby exponents: carries, cancellation and the sticky bit.
        const int spread = k % 4 == 0 ? 70 : 3;
        // With spread 3 the offset is Next() % 7 - 3, from -3 to 3. With spread 70 it often
        // exceeds the 40-bit width, so the smaller operand affects the result only through
        // rounding.
        const int offset = static_cast<int>(source.Next() % (2 * spread + 1)) - spread;
        // Exponent 0 stands for the value 0 and 255 is the largest, so the clamp keeps b a nonzero
        // value within the range.
        const int e = std::clamp(a.exponent + offset, 1, 255);
        b = source.Value(e, e);
      } else {
        b = source.Value(1, 255);
      }
      failures += !MatchesMpfr(op, a, b);
    }
    EXPECT_EQ(failures, 0) << op.name;
  }
}

TEST(Real48Arithmetic, SqrtMatchesMpfrBitForBit) {
  Real48Source source(31);
  int failures = 0;
  for (int k = 0; k < kReal48Samples && failures < 5; ++k) {
    Real48 x = source.Value(1, 255);
    // MPFR returns NaN for the root of a negative number, and NaN would never compare equal.
    x.negative = false;
    Mp mx(40), mr(40);
    SetMp(mx, x);
    mpfr_sqrt(mr, mx, MPFR_RNDN);
    // No range check is needed: arguments from 2^-128 to just below 2^127 have roots between 2^-64
    // and 2^64.
    const long double expected = mpfr_get_ld(mr, MPFR_RNDN);
    const long double got = Sqrt(x).ToLongDouble();
    if (got != expected) {
      ++failures;
      ADD_FAILURE() << "sqrt " << Hex(x.ToLongDouble()) << " gave " << Hex(got);
    }
  }
  EXPECT_EQ(failures, 0);
}

const Real48 kOne = Pow2Real48(0);
// The exponent is biased by 129, so the value is (1 + fraction / 2^39) * 2^(exponent - 129).
// Exponent 1 with fraction 0 is 2^-128.
const Real48 kMin = MakeReal48(false, 1, 0);                           // 2^-128
const Real48 kMax = MakeReal48(false, 255, (uint64_t{1} << 39) - 1);  // about 1.7e38

struct EdgeCase {
  const char* what;
  char op;
  Real48 a, b;
  long double expected;
};

TEST(Real48Arithmetic, RoundingAndRangeEdges) {
  const long double u = std::ldexp(1.0L, -39);  // ulp of 1
  // The value of kMax: all 39 fraction bits set give 2 - u, and exponent 255 gives 2^126.
  const long double top = std::ldexp(2.0L - u, 126);
  // Above 1 the spacing is u = 2^-39, so adding 2^-40 is a tie; below 1 it is 2^-40, so
  // subtracting 2^-41 is one. In "rounds up to the smallest" the factors are (1 + u) * 2^-64 and
  // (2 - 2u) * 2^-65, whose product 2^-128 * (1 - u^2) lies below the range yet rounds to 2^-128.
  // The range must therefore be tested after rounding, not before.
  const EdgeCase cases[] = {
      {"tie to even stays", '+', kOne, Pow2Real48(-40), 1.0L},
      {"tie to even goes up", '+', Pow2Real48(0, 1), Pow2Real48(-40), 1.0L + 2 * u},
      {"above the tie", '+', kOne, Pow2Real48(-40, 1), 1.0L + u},
      {"far below is sticky only", '+', kOne, Pow2Real48(-100), 1.0L},
      {"into the next binade", '+', Pow2Real48(0, (uint64_t{1} << 39) - 1), Pow2Real48(-40),
       2.0L},
      {"cancellation to one bit", '-', Pow2Real48(0, 1), kOne, u},
      {"cancellation across binades", '-', kOne, Pow2Real48(-1, (uint64_t{1} << 39) - 1),
       u / 2},
      {"just below one, exact", '-', kOne, Pow2Real48(-40), 1.0L - u / 2},
      {"below one, tie up to even", '-', kOne, Pow2Real48(-41), 1.0L},
      {"below one, tie down to even", '-', Pow2Real48(-1, (uint64_t{1} << 39) - 2),
       Pow2Real48(-41), 1.0L - u},
      {"sticky breaks the tie", '-', kOne, Pow2Real48(-41, 1), 1.0L - u / 2},
      {"far below rounds back", '-', kOne, Pow2Real48(-90, 5), 1.0L},
      {"x - x is zero", '-', Pow2Real48(7, 12345), Pow2Real48(7, 12345), 0.0L},
      {"product tie to even", '*', Pow2Real48(0, 1), Pow2Real48(0, uint64_t{1} << 38),
       1.5L + 2 * u},
      {"product rounds into next binade", '*', Pow2Real48(0, (uint64_t{1} << 39) - 1),
       Pow2Real48(0, 1), 2.0L},
      {"smallest times one", '*', kMin, kOne, std::ldexp(1.0L, -128)},
      {"half the smallest flushes", '*', kMin, Pow2Real48(-1), 0.0L},
      {"rounds up to the smallest", '*', Pow2Real48(-64, 1),
       Pow2Real48(-65, (uint64_t{1} << 39) - 2), std::ldexp(1.0L, -128)},
      {"largest times one", '*', kMax, kOne, top},
      {"largest less smallest", '-', kMax, kMin, top},
      {"smallest plus smallest", '+', kMin, kMin, std::ldexp(1.0L, -127)},
      {"largest over largest", '/', kMax, kMax, 1.0L},
      {"one over three", '/', kOne, MakeReal48(false, 130, uint64_t{1} << 38),
       0x1.5555555556p-2L},
      {"quotient below the range", '/', kMin, Pow2Real48(1), 0.0L},
      {"quotient at the top", '/', kMax, kOne, top},
      {"zero times anything", '*', Real48(), kMax, 0.0L},
      {"zero plus x", '+', Real48(), Pow2Real48(3, 77), std::ldexp(1.0L + 77 * u, 3)},
  };
  for (const EdgeCase& c : cases) {
    Real48 r;
    switch (c.op) {
      case '+':
        r = c.a + c.b;
        break;
      case '-':
        r = c.a - c.b;
        break;
      case '*':
        r = c.a * c.b;
        break;
      default:
        r = c.a / c.b;
        break;
    }
    EXPECT_EQ(r.ToLongDouble(), c.expected) << c.what << ": got " << Hex(r.ToLongDouble());
    // A zero must have all three fields clear. Comparing long doubles would not reveal a negative
    // zero.
    if (c.expected == 0.0L) {
      EXPECT_EQ(r.exponent, 0) << c.what;
      EXPECT_FALSE(r.negative) << c.what;
      EXPECT_EQ(r.fraction, 0u) << c.what;
    }
    // Runs the same operands through MPFR too, so a slip in a hand-written expected value shows up
    // as a disagreement between the two checks.
    for (const BinaryOp& op : kOps) {
      if (op.name[0] == c.op) MatchesMpfr(op, c.a, c.b);
    }
  }
}

TEST(Real48Sqrt, Edges) {
  // 1048575 is 2^20 - 1, and its square 2^40 - 2^21 + 1 needs exactly 40 bits, so this is a
  // perfect square that uses the full significand.
  const Real48 square = Real48(1048575) * Real48(1048575);  // 40 bits, exact
  const struct {
    Real48 x;
    long double root;
  } cases[] = {
      {Real48(), 0.0L},
      {kOne, 1.0L},
      {Real48(4), 2.0L},
      {Real48(9), 3.0L},
      {Real48(100000000), 10000.0L},
      {square, 1048575.0L},
      {Pow2Real48(-1), 0x1.6a09e667f4p-1L},  // sqrt(1/2) to 40 bits
      {kMin, std::ldexp(1.0L, -64)},
      {Pow2Real48(-127), 0x1.6a09e667f4p-64L},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sqrt(c.x).ToLongDouble(), c.root) << Hex(c.x.ToLongDouble());
  }
  // Every binade of the range, both exponent parities: the ends of the significand, just
  // below and above a perfect square.
  const uint64_t mask = (uint64_t{1} << 39) - 1;
  // The square has exponent 39, stored as 168. Every even stored exponent scales it by a power of
  // 4, so there the fractions one below and one above sit right beside a perfect square.
  const uint64_t square_fraction = square.fraction;
  int failures = 0;
  // 255 exponents with 7 fractions each make 1785 roots. An odd exponent cannot simply be halved,
  // so both parities need the full set of fractions.
  for (int e = 1; e <= 255; ++e) {
    const uint64_t fractions[] = {0,     1,    mask, mask - 1, (uint64_t{1} << 38) - 1,
                                  square_fraction - 1, square_fraction + 1};
    for (uint64_t f : fractions) {
      const Real48 x = MakeReal48(false, e, f);
      Mp mx(40), mr(40);
      SetMp(mx, x);
      mpfr_sqrt(mr, mx, MPFR_RNDN);
      if (Sqrt(x).ToLongDouble() != mpfr_get_ld(mr, MPFR_RNDN)) {
        ++failures;
        ADD_FAILURE() << "sqrt " << Hex(x.ToLongDouble());
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(Real48Keystream, StreamStepsMatchMpfrAtFortyBits) {
  // g := frac(sqrt(g) * 10000), k := trunc(g * 256), each operation rounded to 40 bits.
  Real48 g = Real48(0.5f);
  // The MPFR side keeps its own state in mg and never reads g, so the two sequences run
  // independently from 0.5.
  Mp mg(40), mt(40), mi(40);
  mpfr_set_d(mg, 0.5, MPFR_RNDN);
  const Real48 scale = Real48(10000);
  const Real48 bytes = Real48(256);
  const int steps = 20000;
  for (int i = 0; i < steps; ++i) {
    g = Frac(Sqrt(g) * scale);
    const int32_t k = Trunc(g * bytes);
    mpfr_sqrt(mt, mg, MPFR_RNDN);
    // mt holds 40 bits, so the product is rounded here just as Real48 rounds Sqrt(g) * scale.
    // Keeping more bits would make the two sequences drift apart.
    mpfr_mul_ui(mt, mt, 10000, MPFR_RNDN);
    mpfr_frac(mg, mt, MPFR_RNDN);  // exact: the fraction of a 40-bit value fits 40 bits
    // Multiplying by 256 only changes the exponent, so it is exact. Rounding toward zero on the
    // conversion below matches Trunc.
    mpfr_mul_ui(mi, mg, 256, MPFR_RNDN);
    // ASSERT stops at the first difference, because every later step would start from a different
    // g and fail as well.
    ASSERT_EQ(g.ToLongDouble(), mpfr_get_ld(mg, MPFR_RNDN)) << "step " << i;
    ASSERT_EQ(k, static_cast<int32_t>(mpfr_get_si(mi, MPFR_RNDZ))) << "step " << i;
  }
}

// Copying the bytes reinterprets the pattern without breaking the aliasing rules, as a pointer
// cast would.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(Real48Conversion, FloatsConvertExactly) {
  Real48Source source(37);
  for (int k = 0; k < kReal48Samples / 10; ++k) {
    const uint32_t sign = static_cast<uint32_t>(source.Next() & 1) << 31;
    const uint32_t mantissa = static_cast<uint32_t>(source.Next()) & 0x7fffff;
    // Every normal float below 2^127 (exponent fields 1..253).
    const uint32_t field = 1 + static_cast<uint32_t>(source.Next() % 253);
    // Field 253 means 2^126, the top binade of Real48. Field 254 would mean 2^127, which is out of
    // range.
    const float normal = FloatFromBits(sign | field << 23 | mantissa);
    ASSERT_EQ(Real48(normal).ToLongDouble(), static_cast<long double>(normal)) << Hex(normal);
    // Denormals of at least 2^-128 fit; smaller ones lie below the range.
    const float denormal = FloatFromBits(sign | mantissa);
    // With an exponent field of 0 the float is mantissa * 2^-149, so a mantissa of 2^21 is exactly
    // 2^-128, the smallest nonzero Real48.
    const long double expected =
        mantissa >= (1u << 21) ? static_cast<long double>(denormal) : 0.0L;
    ASSERT_EQ(Real48(denormal).ToLongDouble(), expected) << Hex(denormal);
  }
  const float cases[] = {0.0f, 1.0f, -1.0f, 0.5f, 10000.0f, 0x1.fffffep126f, -0x1p-126f,
                         0x1p-127f, 0x1p-128f, -0x1.8p-128f, 0x1.234568p-100f};
  for (float f : cases) EXPECT_EQ(Real48(f).ToLongDouble(), static_cast<long double>(f)) << f;
  // One binade below the smallest value becomes a true zero with exponent 0. Negative zero also
  // has to lose its sign, since Real48 has a single zero.
  EXPECT_EQ(Real48(0x1p-129f).exponent, 0);
  EXPECT_EQ(Real48(-0.0f), Real48());
  EXPECT_FALSE(Real48(-0.0f).negative);
}

TEST(Real48Conversion, IntegersConvertExactly) {
  // A 32-bit integer always fits in 40 significand bits, so neither direction may round. The
  // lowest value matters most: its magnitude 2^31 is not itself an int32_t.
  const int32_t cases[] = {0, 1, -1, 255, 256, 10000, -32768, 32767, 1 << 30, 2147483647,
                           -2147483647 - 1, 1234567891, -987654321};
  for (int32_t i : cases) {
    EXPECT_EQ(Real48(i).ToLongDouble(), static_cast<long double>(i)) << i;
    EXPECT_EQ(Trunc(Real48(i)), i) << i;
  }
}

TEST(Real48Bytes, LayoutOfKnownValues) {
  using Bytes = std::array<uint8_t, 6>;
  // Byte 0 is the exponent, bytes 1 to 5 the fraction from low to high, with the sign in the top
  // bit of byte 5. 10000 is 1.220703125 * 2^13: the exponent is 13 + 129 = 0x8E, and 0.220703125 *
  // 128 = 28.25 gives 0x1C, with the remaining 0.25 * 256 = 0x40 in byte 4.
  const struct {
    Real48 x;
    Bytes bytes;
  } cases[] = {
      {Real48(), Bytes{0, 0, 0, 0, 0, 0}},
      {Real48(1), Bytes{0x81, 0, 0, 0, 0, 0}},
      {Real48(-1), Bytes{0x81, 0, 0, 0, 0, 0x80}},
      {Real48(0.5f), Bytes{0x80, 0, 0, 0, 0, 0}},
      {Real48(10000), Bytes{0x8E, 0, 0, 0, 0x40, 0x1C}},
      {Real48(-3), Bytes{0x82, 0, 0, 0, 0, 0xC0}},
      {MakeReal48(false, 0x90, 0x0123456789), Bytes{0x90, 0x89, 0x67, 0x45, 0x23, 0x01}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.x.Bytes(), c.bytes) << Hex(c.x.ToLongDouble());
    EXPECT_EQ(Real48::FromBytes(c.bytes), c.x);
    EXPECT_EQ(Real48::FromBytes(c.bytes).Bytes(), c.bytes);
  }
  // An exponent byte of 0 is the value 0, whatever the other bytes hold.
  const Real48 zero = Real48::FromBytes(Bytes{0, 0xFF, 1, 2, 3, 0x84});
  EXPECT_EQ(zero, Real48());
  // Such bytes do not survive a round trip: they are written back as six zeros, sign and fraction
  // dropped.
  EXPECT_EQ(zero.Bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48Compare, OrderAndEquality) {
  // Strictly ascending, so comparing two indices gives the expected result for all 100 pairs. The
  // seventh entry is (1 + 2^-39) - 1 = 2^-39, between kMin and 1.
  const Real48 ordered[] = {-kMax, Real48(-2), Real48(-1), -kMin, Real48(), kMin,
                            Pow2Real48(0, 1) - kOne, Real48(1), Pow2Real48(0, 1), kMax};
  const int n = sizeof ordered / sizeof ordered[0];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
      EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
      EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
    }
  }
  EXPECT_EQ(-Real48(), Real48());
  // Negation must leave zero unsigned, so the flag is checked apart from the equality.
  EXPECT_FALSE((-Real48()).negative);
}

TEST(Real48IntFrac, Table) {
  const long double u = std::ldexp(1.0L, -39);
  // Pow2Real48(38, 1) is 2^38 + 0.5, the last binade that can hold a fraction; at 39 the lowest
  // bit is worth 1. Where the value is 2^31 or more the trunc column is only a filler.
  const struct {
    Real48 x;
    long double int_part, frac_part;
    int32_t trunc;
  } cases[] = {
      {Real48(), 0.0L, 0.0L, 0},
      {Pow2Real48(1, uint64_t{1} << 37), 2.0L, 0.5L, 2},     // 2.5
      {-Pow2Real48(1, uint64_t{1} << 37), -2.0L, -0.5L, -2},  // -2.5
      {-Pow2Real48(-2), 0.0L, -0.25L, 0},
      {Pow2Real48(-1, (uint64_t{1} << 39) - 1), 0.0L, 1.0L - u / 2, 0},
      {Real48(12345), 12345.0L, 0.0L, 12345},
      {Pow2Real48(30, 1), std::ldexp(1.0L, 30), std::ldexp(1.0L, -9), 1 << 30},
      {Pow2Real48(38, 1), std::ldexp(1.0L, 38), 0.5L, 0},  // trunc beyond int32: not used
      {Pow2Real48(39, 1), std::ldexp(1.0L, 39) + 1.0L, 0.0L, 0},
      {kMax, kMax.ToLongDouble(), 0.0L, 0},
      {kMin, 0.0L, std::ldexp(1.0L, -128), 0},
      {Pow2Real48(0, 1), 1.0L, u, 1},
  };
  for (const auto& c : cases) {
    const long double x = c.x.ToLongDouble();
    EXPECT_EQ(Int(c.x).ToLongDouble(), c.int_part) << Hex(x);
    EXPECT_EQ(Frac(c.x).ToLongDouble(), c.frac_part) << Hex(x);
    // Trunc is called only where the result fits in an int32_t. The limit -2^31 itself is checked
    // after the loop.
    if (std::fabs(x) < 0x1p31L) {
      EXPECT_EQ(Trunc(c.x), c.trunc) << Hex(x);
    }
    EXPECT_EQ(Abs(c.x).ToLongDouble(), std::fabs(x)) << Hex(x);
  }
  EXPECT_EQ(Trunc(-Pow2Real48(31)), -2147483647 - 1);
  // The argument is 2^31 - 2^-9, the largest Real48 below 2^31. Rounding instead of truncating
  // would leave the int32_t range.
  EXPECT_EQ(Trunc(Pow2Real48(30, (uint64_t{1} << 39) - 1)), 2147483647);
  // The argument is -(128 + 3 * 2^-32), so the result shows truncation toward zero; rounding down
  // would give -129.
  EXPECT_EQ(Trunc(-Pow2Real48(7, 3)), -128);
}

TEST(Real48IntFrac, FracIsExactAndCarriesTheSign) {
  Real48Source source(41);
  for (int k = 0; k < kReal48Samples / 4; ++k) {
    // Stored exponents 84 to 174 span 2^-45 to just below 2^46: pure fractions, mixed values, and
    // integers from 2^39 up.
    const Real48 x = source.Value(129 - 45, 129 + 45);
    const long double v = x.ToLongDouble();
    const long double f = Frac(x).ToLongDouble();
    const long double i = Int(x).ToLongDouble();
    ASSERT_EQ(i, std::trunc(v)) << Hex(v);
    // Both v and its whole part fit in a long double, and so does their difference, so the
    // expected fraction is exact.
    ASSERT_EQ(f, v - std::trunc(v)) << Hex(v);
    ASSERT_LT(std::fabs(f), 1.0L);
    if (f != 0.0L) {
      // A zero fraction is skipped because zero carries no sign, even when x is negative.
      ASSERT_EQ(std::signbit(f), x.negative);
    }
  }
}

}  // namespace
}  // namespace wex
