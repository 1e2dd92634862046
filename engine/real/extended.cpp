// sin, cos and ln of the extended real, from +, -, *, / only (ln also reads and sets the
// exponent bits), each in a fixed order.
//
// Every constant is a hexadecimal literal of at most 64 significant bits, so it denotes
// one extended value and no conversion can round it. The x87 unit works at 64-bit precision
// with round to nearest, and every intermediate is a long double in a named variable, so the
// result does not depend on the optimisation level or on where the compiler keeps a value.
//
// The namespace can be renamed at build time so that a second copy of this file, compiled
// with other optimisation settings, can be linked beside the first and compared with it.
#include <cstring>
#include <limits>

#include "engine/real/extended.h"

#ifndef WEX_EXTENDED_NAMESPACE
#define WEX_EXTENDED_NAMESPACE wex
#endif

namespace WEX_EXTENDED_NAMESPACE {

using wex::Abs;
using wex::Extended;

namespace {

// A value carried as the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct TwoPart {
  Extended hi;
  Extended lo;
};

// Knuth's two-sum: s + err == a + b exactly.
TwoPart TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  const Extended bb = s - a;
  const Extended aa = s - bb;
  const Extended err = (a - aa) + (b - bb);
  return {s, err};
}

// Veltkamp's split into two halves of at most 32 significant bits each.
TwoPart Split(Extended a) {
  constexpr Extended kSplitter = 0x1.00000001p+32L;  // 2^32 + 1
  const Extended c = kSplitter * a;
  const Extended high = c - (c - a);
  return {high, a - high};
}

// Dekker's product: p + err == a * b exactly (barring underflow).
TwoPart TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const TwoPart as = Split(a);
  const TwoPart bs = Split(b);
  const Extended err =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

// pi/2 in three parts: the first two have 40 significant bits, so n * part is exact for
// |n| < 2^24; together they carry 144 bits of pi/2.
constexpr Extended kTwoOverPi = 0xa.2f9836e4e44152ap-4L;
constexpr Extended kPiOver2Part1 = 0xc.90fdaa221000000p-3L;
constexpr Extended kPiOver2Part2 = 0xd.18469898c000000p-44L;
constexpr Extended kPiOver2Part3 = 0xc.51701b839a25205p-84L;
constexpr Extended kRoundingShift = 0xc.000000000000000p+60L;  // 1.5 * 2^63

// x = n * pi/2 + r, |r| <= pi/4 (a hair more when x * 2/pi rounds across a half).
struct Reduced {
  int quadrant;  // n mod 4
  TwoPart r;
};

Reduced ReduceByHalfPi(Extended x) {
  assert(Abs(x) < 0x1p24L);
  // Adding and removing 1.5 * 2^63 rounds to the nearest integer.
  const Extended shifted = x * kTwoOverPi + kRoundingShift;
  const Extended n = shifted - kRoundingShift;
  // Exact: n * part has at most 64 bits and x lies within a factor 2 of n * part.
  const Extended r1 = x - n * kPiOver2Part1;
  const TwoPart r2 = TwoSum(r1, -(n * kPiOver2Part2));
  const Extended tail = r2.lo - n * kPiOver2Part3;
  const Extended hi = r2.hi + tail;
  const Extended lo = (r2.hi - hi) + tail;
  return {static_cast<int>(static_cast<int64_t>(n) & 3), {hi, lo}};
}

// 1/k! for the Taylor series, rounded to 64 bits.
constexpr Extended kInvFact3 = 0xa.aaaaaaaaaaaaaabp-6L;
constexpr Extended kInvFact5 = 0x8.888888888888889p-10L;
constexpr Extended kInvFact7 = 0xd.00d00d00d00d00dp-16L;
constexpr Extended kInvFact9 = 0xb.8ef1d2ab6399c7dp-22L;
constexpr Extended kInvFact11 = 0xd.7322b3faa271c7fp-29L;
constexpr Extended kInvFact13 = 0xb.092309d43684be5p-36L;
constexpr Extended kInvFact15 = 0xd.73f9f399dc0f88fp-44L;
constexpr Extended kInvFact17 = 0xc.a963b81856a5359p-52L;
constexpr Extended kInvFact19 = 0x9.7a4da340a0ab926p-60L;
constexpr Extended kInvFact21 = 0xb.8dc77b6e7ab8c5fp-69L;
constexpr Extended kInvFact23 = 0xb.b0da098b1c0ceccp-78L;
constexpr Extended kInvFact4 = 0xa.aaaaaaaaaaaaaabp-8L;
constexpr Extended kInvFact6 = 0xb.60b60b60b60b60bp-13L;
constexpr Extended kInvFact8 = 0xd.00d00d00d00d00dp-19L;
constexpr Extended kInvFact10 = 0x9.3f27dbbc4fae397p-25L;
constexpr Extended kInvFact12 = 0x8.f76c77fc6c4bdaap-32L;
constexpr Extended kInvFact14 = 0xc.9cba54603e4e906p-40L;
constexpr Extended kInvFact16 = 0xd.73f9f399dc0f88fp-48L;
constexpr Extended kInvFact18 = 0xb.413c31dcbecbbdep-56L;
constexpr Extended kInvFact20 = 0xf.2a15d201011283dp-65L;
constexpr Extended kInvFact22 = 0x8.671cb6dbfc294a3p-73L;
constexpr Extended kInvFact24 = 0xf.96780cb97abbe65p-83L;

// sin(hi + lo) for |hi| <= pi/4 + a hair. The leading terms hi - hi^3/6 are summed exactly,
// so the only error of any size is the final rounding.
Extended SinKernel(TwoPart r) {
  const Extended x = r.hi;
  const TwoPart z = TwoProduct(x, x);
  // x^5/5! - x^7/7! + ... - x^23/23!, as x^5 * p(z).
  Extended p = -kInvFact23;
  p = kInvFact21 + z.hi * p;
  p = -kInvFact19 + z.hi * p;
  p = kInvFact17 + z.hi * p;
  p = -kInvFact15 + z.hi * p;
  p = kInvFact13 + z.hi * p;
  p = -kInvFact11 + z.hi * p;
  p = kInvFact9 + z.hi * p;
  p = -kInvFact7 + z.hi * p;
  p = kInvFact5 + z.hi * p;
  // x^3 = x * (z.hi + z.lo) = cube.hi + cube.lo + x * z.lo.
  const TwoPart cube = TwoProduct(x, z.hi);
  const Extended cube_lo = cube.lo + x * z.lo;
  // -x^3/6 = third.hi + third.lo + cube_lo * (-1/6).
  const TwoPart third = TwoProduct(cube.hi, -kInvFact3);
  const Extended fifth_up = cube.hi * z.hi * p;
  // sin(x + lo) = sin(x) + lo * cos(x), cos(x) = 1 - z/2 to the precision lo needs.
  const Extended lo_term = r.lo - (z.hi * 0.5L) * r.lo;
  const TwoPart lead = TwoSum(x, third.hi);
  const Extended rest = lead.lo + third.lo - cube_lo * kInvFact3 + fifth_up + lo_term;
  return lead.hi + rest;
}

// cos(hi + lo) for |hi| <= pi/4 + a hair: 1 - hi^2/2 is summed exactly.
Extended CosKernel(TwoPart r) {
  const Extended x = r.hi;
  const TwoPart z = TwoProduct(x, x);
  // x^4/4! - x^6/6! + ... + x^24/24!, as z^2 * q(z).
  Extended q = kInvFact24;
  q = -kInvFact22 + z.hi * q;
  q = kInvFact20 + z.hi * q;
  q = -kInvFact18 + z.hi * q;
  q = kInvFact16 + z.hi * q;
  q = -kInvFact14 + z.hi * q;
  q = kInvFact12 + z.hi * q;
  q = -kInvFact10 + z.hi * q;
  q = kInvFact8 + z.hi * q;
  q = -kInvFact6 + z.hi * q;
  q = kInvFact4 + z.hi * q;
  const Extended half_z = 0.5L * z.hi;  // exact
  const Extended w = 1.0L - half_z;
  const Extended w_err = (1.0L - w) - half_z;  // exact: 1 >= half_z
  // cos(x + lo) = cos(x) - lo * sin(x), sin(x) = x to the precision lo needs.
  const Extended rest = w_err + ((z.hi * z.hi * q) - (0.5L * z.lo + x * r.lo));
  return w + rest;
}

// 2/(2k+1) for k = 1..13: ln((1+s)/(1-s)) = 2s + s * (k1 s^2 + k2 s^4 + ...).
constexpr Extended kLnSeries1 = 0xa.aaaaaaaaaaaaaabp-4L;
constexpr Extended kLnSeries2 = 0xc.ccccccccccccccdp-5L;
constexpr Extended kLnSeries3 = 0x9.249249249249249p-5L;
constexpr Extended kLnSeries4 = 0xe.38e38e38e38e38ep-6L;
constexpr Extended kLnSeries5 = 0xb.a2e8ba2e8ba2e8cp-6L;
constexpr Extended kLnSeries6 = 0x9.d89d89d89d89d8ap-6L;
constexpr Extended kLnSeries7 = 0x8.888888888888889p-6L;
constexpr Extended kLnSeries8 = 0xf.0f0f0f0f0f0f0f1p-7L;
constexpr Extended kLnSeries9 = 0xd.79435e50d79435ep-7L;
constexpr Extended kLnSeries10 = 0xc.30c30c30c30c30cp-7L;
constexpr Extended kLnSeries11 = 0xb.21642c8590b2164p-7L;
constexpr Extended kLnSeries12 = 0xa.3d70a3d70a3d70ap-7L;
constexpr Extended kLnSeries13 = 0x9.7b425ed097b425fp-7L;

// ln 2 = hi + lo; hi has 48 significant bits, so e * hi is exact for every exponent e.
constexpr Extended kLn2Hi = 0xb.17217f7d1cf0000p-4L;
constexpr Extended kLn2Lo = 0xf.35793c7673007e6p-53L;
constexpr Extended kSqrt2 = 0xb.504f333f9de6484p-3L;
constexpr Extended kTwoPow64 = 0x8.000000000000000p+61L;

// The bits of an extended value: 64-bit significand, then sign and 15-bit biased exponent.
struct ExtendedBits {
  uint64_t significand;
  uint16_t sign_exponent;
};

ExtendedBits BitsOf(Extended x) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

Extended FromBits(ExtendedBits bits) {
  Extended x = 0.0L;
  std::memcpy(&x, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.sign_exponent, 2);
  return x;
}

}  // namespace

Extended Sin(Extended x) {
  const Reduced red = ReduceByHalfPi(x);
  switch (red.quadrant) {
    case 0:
      return SinKernel(red.r);
    case 1:
      return CosKernel(red.r);
    case 2:
      return -SinKernel(red.r);
    default:
      return -CosKernel(red.r);
  }
}

Extended Cos(Extended x) {
  const Reduced red = ReduceByHalfPi(x);
  switch (red.quadrant) {
    case 0:
      return CosKernel(red.r);
    case 1:
      return -SinKernel(red.r);
    case 2:
      return -CosKernel(red.r);
    default:
      return SinKernel(red.r);
  }
}

Extended Ln(Extended x) {
  assert(x > 0.0L);
  if (!(x > 0.0L)) {
    return x == 0.0L ? -std::numeric_limits<Extended>::infinity()
                     : std::numeric_limits<Extended>::quiet_NaN();
  }
  ExtendedBits bits = BitsOf(x);
  int exponent = static_cast<int>(bits.sign_exponent & 0x7fff);
  if (exponent == 0x7fff) return x;  // +infinity or NaN
  int e = 0;
  if (exponent == 0) {  // denormal: scale into the normal range, exactly
    bits = BitsOf(x * kTwoPow64);
    exponent = static_cast<int>(bits.sign_exponent & 0x7fff);
    e = -64;
  }
  e += exponent - 16383;
  bits.sign_exponent = 16383;
  Extended m = FromBits(bits);  // in [1, 2)
  if (m >= kSqrt2) {
    m = 0.5L * m;
    e += 1;
  }
  // x = 2^e * m, m in [sqrt(1/2), sqrt(2)), f = m - 1 exact.
  const Extended f = m - 1.0L;
  const Extended s = f / (2.0L + f);
  const Extended zz = s * s;
  Extended series = kLnSeries13;
  series = kLnSeries12 + zz * series;
  series = kLnSeries11 + zz * series;
  series = kLnSeries10 + zz * series;
  series = kLnSeries9 + zz * series;
  series = kLnSeries8 + zz * series;
  series = kLnSeries7 + zz * series;
  series = kLnSeries6 + zz * series;
  series = kLnSeries5 + zz * series;
  series = kLnSeries4 + zz * series;
  series = kLnSeries3 + zz * series;
  series = kLnSeries2 + zz * series;
  series = kLnSeries1 + zz * series;
  const Extended big_r = zz * series;
  // ln(1 + f) = f - f^2/2 + s * (f^2/2 + R); f^2/2 = half_sq.hi + half_sq.lo exactly.
  const TwoPart sq = TwoProduct(f, f);
  const TwoPart half_sq = {0.5L * sq.hi, 0.5L * sq.lo};
  const Extended tail = s * (half_sq.hi + big_r) - half_sq.lo;
  // e * ln2 + f - f^2/2 + tail, the three large terms summed exactly.
  const Extended de = static_cast<Extended>(e);
  const TwoPart a = TwoSum(de * kLn2Hi, f);
  const TwoPart b = TwoSum(a.hi, -half_sq.hi);
  const Extended small = ((a.lo + b.lo) + tail) + de * kLn2Lo;
  return b.hi + small;
}

}  // namespace WEX_EXTENDED_NAMESPACE
