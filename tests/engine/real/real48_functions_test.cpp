// Real48: sin, cos and ln correctly rounded to 40 bits against MPFR's exact values, for every
// key setup argument and over the whole range of the type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/real/real48.h"
#include "tests/engine/real/real48_oracle.h"

namespace wex {
namespace {

using test::Function;
using test::kReal48Samples;
using test::MakeReal48;
using test::Pow2Real48;
using test::Real48Source;
using test::UlpError;

// Every accuracy test passes its arguments through Check, which evaluates the Real48 function and
// the MPFR value at the same point and notes the error, in ulps, in a Worst. The test then asks
// two things of that record: no error above half an ulp and no misrounded result. A Worst spans
// all the arguments of its test, so a failure reports the largest error and where it occurred. The
// symmetry test stands apart and compares Real48 results directly with each other.
struct Worst {
  double ulps = 0.0;
  long double at = 0.0L;
  int misrounded = 0;
  int count = 0;
  // Exactly 0.5 does not count as misrounded, since at a tie both neighbours are equally near. The
  // strict comparison keeps the first argument among equal errors.
  void Note(double e, long double x) {
    ++count;
    misrounded += e > 0.5;
    if (e > ulps) {
      ulps = e;
      at = x;
    }
  }
  std::string Describe(const char* what) const {
    char text[160];
    // %La prints the argument in hexadecimal, so it can be fed back into a test without decimal
    // rounding.
    std::snprintf(text, sizeof text, "%s: worst %.6f ulp at x = %La, %d of %d not correctly rounded",
                  what, ulps, at, misrounded, count);
    return text;
  }
};

// f(x) of the type against the exact value; 0 results are compared exactly.
void Check(Function f, Real48 x, Real48 (*real48)(Real48), Worst* worst) {
  const long double y = real48(x).ToLongDouble();
  test::Mp exact(test::kExactPrecision);
  test::Exact(f, x.ToLongDouble(), exact);
  // An exact zero has no exponent to measure an ulp by, so it never reaches Note and is left out
  // of the count.
  if (mpfr_zero_p(exact)) {
    EXPECT_EQ(y, 0.0L);
    return;
  }
  // The 40 bits are the 39 stored fraction bits and the implied leading one.
  worst->Note(UlpError(y, exact, 40), x.ToLongDouble());
}

TEST(Real48SinCos, EveryKeySetupArgumentIsCorrectlyRounded) {
  Worst sin_worst, cos_worst;
  // The counter is an int so that it can reach 32768 and end the loop; a 16-bit one could never
  // exceed 32767.
  for (int w = -32768; w <= 32767; ++w) {
    const Real48 x(static_cast<int32_t>(w));
    Check(Function::kSin, x, Sin, &sin_worst);
    Check(Function::kCos, x, Cos, &cos_worst);
  }
  std::printf("%s\n%s\n", sin_worst.Describe("sin").c_str(), cos_worst.Describe("cos").c_str());
  EXPECT_LE(sin_worst.ulps, 0.5) << sin_worst.Describe("sin");
  EXPECT_EQ(sin_worst.misrounded, 0) << sin_worst.Describe("sin");
  EXPECT_LE(cos_worst.ulps, 0.5) << cos_worst.Describe("cos");
  EXPECT_EQ(cos_worst.misrounded, 0) << cos_worst.Describe("cos");
  EXPECT_EQ(Sin(Real48()), Real48());
  EXPECT_EQ(Cos(Real48()), Real48(1));
}

TEST(Real48SinCos, WholeRangeIsCorrectlyRounded) {
  // Huge arguments need 2/pi far beyond the first bits; tiny ones are their own sine.
  Real48Source source(43);
  Worst worst;
  for (int k = 0; k < kReal48Samples / 4; ++k) {
    const Real48 x = source.Value(1, 255);
    Check(Function::kSin, x, Sin, &worst);
    Check(Function::kCos, x, Cos, &worst);
  }
  // The first two are the extremes of magnitude, 2^-128 and -(2^127 - 2^87); the next two are 1/2
  // and the value just below it. The pi entries share their fractions because pi/4, pi/2 and pi
  // differ only in the exponent.
  const Real48 edges[] = {MakeReal48(false, 1, 0), MakeReal48(true, 255, (uint64_t{1} << 39) - 1),
                          Pow2Real48(-1), Pow2Real48(-2, (uint64_t{1} << 39) - 1),
                          // The 40-bit neighbours of pi/4, pi/2 and pi.
                          Pow2Real48(-1, 0x490fdaa221), Pow2Real48(-1, 0x490fdaa222),
                          Pow2Real48(0, 0x490fdaa221), Pow2Real48(0, 0x490fdaa222),
                          Pow2Real48(1, 0x490fdaa221), Pow2Real48(1, 0x490fdaa222)};
  for (const Real48& x : edges) {
    Check(Function::kSin, x, Sin, &worst);
    Check(Function::kCos, x, Cos, &worst);
  }
  std::printf("%s\n", worst.Describe("sin/cos, whole range").c_str());
  EXPECT_LE(worst.ulps, 0.5) << worst.Describe("sin/cos");
  EXPECT_EQ(worst.misrounded, 0) << worst.Describe("sin/cos");
}

TEST(Real48SinCos, SymmetriesHoldExactly) {
  Real48Source source(47);
  for (int k = 0; k < 2000; ++k) {
    Real48 x = source.Value(1, 255);
    // Value draws a random sign; clearing it makes -x the negative argument every time.
    x.negative = false;
    EXPECT_EQ(Sin(-x), -Sin(x));
    EXPECT_EQ(Cos(-x), Cos(x));
  }
}

TEST(Real48Ln, UnitIntervalIsCorrectlyRounded) {
  Real48Source source(53);
  std::vector<Real48> xs;
  for (int k = 0; k < kReal48Samples; ++k) {  // every binade below 1
    Real48 x = source.Value(1, 128);
    x.negative = false;
    xs.push_back(x);
  }
  const uint64_t mask = (uint64_t{1} << 39) - 1;
  for (uint64_t k = 0; k < 2000; ++k) {  // just below 1, and evenly spaced in [1/2, 1)
    // Exponent 128 is the binade [1/2, 1), so k = 0 gives 1 - 2^-40 and each further k goes down
    // by one ulp.
    xs.push_back(MakeReal48(false, 128, mask - k));
    xs.push_back(MakeReal48(false, 128, k * (mask / 2000)));
  }
  for (int e = 1; e <= 128; ++e) xs.push_back(MakeReal48(false, e, 0));  // powers of two
  // The neighbours of sqrt(1/2), where the reduction switches.
  for (uint64_t f = 0x3504f333f0; f < 0x3504f33400; ++f) xs.push_back(MakeReal48(false, 128, f));
  Worst worst;
  for (const Real48& x : xs) Check(Function::kLn, x, Ln, &worst);
  std::printf("%s\n", worst.Describe("ln (0,1)").c_str());
  EXPECT_LE(worst.ulps, 0.5) << worst.Describe("ln");
  EXPECT_EQ(worst.misrounded, 0) << worst.Describe("ln");
  // No argument above reaches 1, so the zero of ln is checked here.
  EXPECT_EQ(Ln(Real48(1)), Real48());
}

TEST(Real48Ln, WholeRangeIsCorrectlyRounded) {
  Real48Source source(59);
  Worst worst;
  for (int k = 0; k < kReal48Samples / 4; ++k) {
    Real48 x = source.Value(1, 255);
    x.negative = false;
    Check(Function::kLn, x, Ln, &worst);
  }
  const uint64_t mask = (uint64_t{1} << 39) - 1;
  // Starts at 1 because k = 0 would be 1 itself, whose logarithm is zero; k = 1 is 1 + 2^-39.
  for (uint64_t k = 1; k < 1000; ++k) {  // just above 1
    Check(Function::kLn, MakeReal48(false, 129, k), Ln, &worst);
  }
  // Both ends of each binade from 2 upwards: e = 130 gives 2 and 4 - 2^-38.
  for (int e = 130; e <= 255; ++e) {
    Check(Function::kLn, MakeReal48(false, e, 0), Ln, &worst);
    Check(Function::kLn, MakeReal48(false, e, mask), Ln, &worst);
  }
  EXPECT_LE(worst.ulps, 0.5) << worst.Describe("ln");
  EXPECT_EQ(worst.misrounded, 0) << worst.Describe("ln");
}

}  // namespace
}  // namespace wex
