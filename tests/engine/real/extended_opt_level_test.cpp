// sin, cos and ln give the same bits whatever the optimisation level: extended.cpp is
// compiled a second time, at the other level, into the namespace wex_other_opt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/real/extended.h"

namespace wex_other_opt {
long double Sin(long double x);
long double Cos(long double x);
long double Ln(long double x);
}  // namespace wex_other_opt

namespace wex {
namespace {

#ifdef WEX_REAL_SMALL_SAMPLES
constexpr int kLnSamples = 100000;
#else
constexpr int kLnSamples = 1000000;
#endif

// Equal as bit patterns (sign and exponent word included), not merely as values.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(ExtendedOptimisationLevel, SinCosOfEveryKeySetupArgumentAreBitIdentical) {
  int differ = 0;
  for (int w = -32768; w <= 32767; ++w) {
    const long double x = w;
    differ += !SameBits(Sin(x), wex_other_opt::Sin(x));
    differ += !SameBits(Cos(x), wex_other_opt::Cos(x));
  }
  EXPECT_EQ(differ, 0);
}

TEST(ExtendedOptimisationLevel, LnIsBitIdentical) {
  std::mt19937_64 rng(23);
  int differ = 0;
  for (int k = 0; k < kLnSamples; ++k) {
    // Mostly (0, 1), the key setup range; every tenth anywhere in the positive range.
    const int e = k % 10 == 0 ? static_cast<int>(rng() % 32765) - 16382
                              : -static_cast<int>(rng() % 80);
    const long double x = std::ldexp(static_cast<long double>(rng() | (uint64_t{1} << 63)), e - 64);
    differ += !SameBits(Ln(x), wex_other_opt::Ln(x));
  }
  EXPECT_EQ(differ, 0);
}

TEST(ExtendedOptimisationLevel, TheSecondCopyIsASeparateFunction) {
  // Guards the comparison itself: both names must not resolve to one symbol.
  EXPECT_NE(reinterpret_cast<void*>(&wex_other_opt::Sin),
            reinterpret_cast<void*>(static_cast<long double (*)(long double)>(&wex::Sin)));
}

}  // namespace
}  // namespace wex
