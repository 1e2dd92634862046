// The 6-byte software real: conversions, division, and sin, cos and ln in fixed point.
//
// sin and cos reduce the argument by pi/2 with 192 bits of 2/pi taken from the argument's
// own position in a 384-bit table, so that even the largest values of the type get a
// reduced argument with an absolute error below 2^-125 (counting 2^48 arguments, none is
// expected nearer than about 2^-55 to a multiple of pi/2). The kernels then run on 64-bit
// fixed-point numbers. ln splits off the power of two and sums the series of
// ln((1+s)/(1-s)) in the same way. Every result is rounded once to 40 bits from a value
// good to about 2^-58 relative: the error exceeds half an ulp only for arguments whose
// exact result lies that close to a rounding boundary, and never reaches 1 ulp.
#include "engine/real/real48.h"

#include <bit>
#include <cstddef>

namespace wex {

using namespace real48_detail;

namespace real48_detail {

Real48 MakeOverflowed(bool negative) {
  assert(false && "Real48 overflow");
  Real48 r;
  r.exponent = 255;
  r.negative = negative;
  r.fraction = kFractionMask;
  return r;
}

Real48 RoundPack128(bool negative, int lsb_exponent, unsigned __int128 m) {
  const uint64_t high = static_cast<uint64_t>(m >> 64);
  if (high == 0) return RoundPack64(negative, lsb_exponent, static_cast<uint64_t>(m));
  // Keep 64 bits, folding everything below into the lowest as a sticky bit: the rounding
  // happens 24 places above it.
  const int shift = BitLength(high);  // 1..64
  const uint64_t below = static_cast<uint64_t>(m) & (~uint64_t{0} >> (64 - shift));
  const uint64_t kept = static_cast<uint64_t>(m >> shift) | static_cast<uint64_t>(below != 0);
  return RoundPack64(negative, lsb_exponent + shift, kept);
}

}  // namespace real48_detail

Real48::Real48(float f) {
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  const bool sign = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const uint64_t mantissa = bits & 0x7fffff;
  assert(biased != 0xff);  // no infinity or NaN
  if (biased == 0xff) {
    *this = MakeOverflowed(sign);
    return;
  }
  if (biased == 0) {
    // Zero, or a denormal: exact when at least 2^-128, otherwise below the range.
    *this = mantissa == 0 ? Real48() : RoundPack64(sign, -149, mantissa);
    return;
  }
  *this = RoundPack64(sign, biased - 150, mantissa | (uint64_t{1} << 23));
}

Real48::Real48(int32_t i) {
  if (i == 0) return;
  const int64_t wide = i;
  *this = RoundPack64(i < 0, 0, static_cast<uint64_t>(i < 0 ? -wide : wide));
}

Real48 Real48::FromBytes(const std::array<uint8_t, 6>& bytes) {
  Real48 r;
  if (bytes[0] == 0) return r;
  r.exponent = bytes[0];
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | bytes[i];
  r.negative = (f >> 39) != 0;
  r.fraction = f & kFractionMask;
  return r;
}

std::array<uint8_t, 6> Real48::Bytes() const {
  std::array<uint8_t, 6> bytes{};
  if (exponent == 0) return bytes;
  bytes[0] = exponent;
  const uint64_t f = (fraction & kFractionMask) | (static_cast<uint64_t>(negative) << 39);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<uint8_t>(f >> (8 * (i - 1)));
  return bytes;
}

long double Real48::ToLongDouble() const {
  // Assembled as the bits of the 80-bit format: significand with its leading 1 at bit 63,
  // then the sign and the exponent biased by 16383.
  if (exponent == 0) return 0.0L;
  const uint64_t significand = Significand(*this) << 24;
  const uint16_t sign_exponent = static_cast<uint16_t>(
      (negative ? 0x8000 : 0) | (exponent - kBias + 16383));
  unsigned char raw[sizeof(long double)] = {};
  for (int i = 0; i < 8; ++i) raw[i] = static_cast<unsigned char>(significand >> (8 * i));
  raw[8] = static_cast<unsigned char>(sign_exponent);
  raw[9] = static_cast<unsigned char>(sign_exponent >> 8);
  return std::bit_cast<long double>(raw);
}

Real48 operator/(Real48 a, Real48 b) {
  assert(b.exponent != 0);
  if (b.exponent == 0) return MakeOverflowed(a.negative != b.negative);
  if (a.exponent == 0) return Real48();
  // The quotient of the significands to 41 or 42 bits, the remainder as a sticky bit.
  const unsigned __int128 n = static_cast<unsigned __int128>(Significand(a)) << 41;
  const uint64_t d = Significand(b);
  const uint64_t q = static_cast<uint64_t>(n / d);
  const bool sticky = static_cast<uint64_t>(n % d) != 0;
  return RoundPack64(a.negative != b.negative, a.exponent - b.exponent - 42,
                     (q << 1) | static_cast<uint64_t>(sticky));
}

namespace {

using U128 = unsigned __int128;

constexpr U128 Make128(uint64_t high, uint64_t low) { return (U128{high} << 64) | low; }

uint64_t MulHigh(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>((static_cast<U128>(a) * b) >> 64);
}

// floor(a * b / 2^128).
U128 MulHigh128(U128 a, U128 b) {
  const uint64_t a1 = static_cast<uint64_t>(a >> 64), a0 = static_cast<uint64_t>(a);
  const uint64_t b1 = static_cast<uint64_t>(b >> 64), b0 = static_cast<uint64_t>(b);
  const U128 p00 = static_cast<U128>(a0) * b0;
  const U128 p01 = static_cast<U128>(a0) * b1;
  const U128 p10 = static_cast<U128>(a1) * b0;
  const U128 p11 = static_cast<U128>(a1) * b1;
  const U128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
  return p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
}

int BitLength128(U128 v) {
  const uint64_t high = static_cast<uint64_t>(v >> 64);
  return high != 0 ? 64 + BitLength(high) : BitLength(static_cast<uint64_t>(v));
}

// 2/pi to 384 bits, most significant first: 2/pi = sum of bit i * 2^-i, i = 1, 2, ...
constexpr uint64_t kTwoOverPi[6] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041,
    0xfe5163abdebbc561, 0xb7246e3a424dd2e0, 0x06492eea09d1921c,
};

// 64 bits of 2/pi from bit offset `offset` (offset 0 is the bit of weight 2^-1).
uint64_t TwoOverPiBits(int offset) {
  const int word = offset / 64;
  const int shift = offset % 64;
  if (shift == 0) return kTwoOverPi[word];
  return (kTwoOverPi[word] << shift) | (kTwoOverPi[word + 1] >> (64 - shift));
}

// pi/2 * 2^127, rounded.
constexpr U128 kHalfPi = Make128(0xc90fdaa22168c234, 0xc4c6628b80dc1cd1);

// A 256-bit unsigned integer, least significant word first.
struct U256 {
  uint64_t w[4] = {};
};

// 64 bits of v from bit position pos upward; bits beyond the top are 0.
uint64_t BitsAt(const U256& v, int pos) {
  const int word = pos / 64;
  const int shift = pos % 64;
  if (word >= 4) return 0;
  uint64_t r = v.w[word] >> shift;
  if (shift != 0 && word + 1 < 4) r |= v.w[word + 1] << (64 - shift);
  return r;
}

// The reduced argument r = x - n * pi/2 as sign, 64-bit significand and exponent:
// |r| = significand * 2^(exponent - 63), significand in [2^63, 2^64), |r| <= pi/4 + 2^-100.
struct Reduced {
  int quadrant = 0;  // n mod 4, for |x|
  bool negative = false;
  uint64_t significand = 0;  // 0 when r is 0
  int exponent = 0;
};

Reduced ReduceByHalfPi(Real48 x) {
  Reduced red;
  const int e = x.exponent - kBias;
  const uint64_t m = Significand(x);
  if (e < -1) {  // |x| < 1/2: already reduced
    red.significand = m << 24;
    red.exponent = e;
    return red;
  }
  // |x| * 2/pi = m * 2^(e-39) * 2/pi. The bits of 2/pi before bit s = max(1, e-40) add
  // multiples of 4 and do not matter; 192 bits from bit s on leave an error below 2^-150.
  const int s = e - 40 > 1 ? e - 40 : 1;
  const uint64_t window[3] = {TwoOverPiBits(s + 127), TwoOverPiBits(s + 63),
                              TwoOverPiBits(s - 1)};  // least significant first
  U256 p;
  uint64_t carry = 0;
  for (int i = 0; i < 3; ++i) {
    const U128 t = static_cast<U128>(m) * window[i] + carry;
    p.w[i] = static_cast<uint64_t>(t);
    carry = static_cast<uint64_t>(t >> 64);
  }
  p.w[3] = carry;
  // |x| * 2/pi = p * 2^-fraction_bits (mod 4).
  const int fraction_bits = s + 191 + 39 - e;
  const uint64_t integer = BitsAt(p, fraction_bits) & 3;
  U128 fraction = Make128(BitsAt(p, fraction_bits - 64), BitsAt(p, fraction_bits - 128));
  red.quadrant = static_cast<int>(integer);
  if (fraction >> 127) {  // at least 1/2: the next multiple of pi/2 is nearer
    red.quadrant = (red.quadrant + 1) & 3;
    red.negative = true;
    fraction = -fraction;
  }
  // r = fraction * 2^-128 * pi/2 = t * 2^-127.
  const U128 t = MulHigh128(fraction, kHalfPi);
  if (t == 0) return red;
  const int lz = 128 - BitLength128(t);
  const U128 normalised = t << lz;
  red.significand = static_cast<uint64_t>(normalised >> 64);
  red.exponent = -lz;
  return red;
}

// z = r^2 * 2^64 for the reduced r, truncated.
uint64_t SquareFixed(const Reduced& r) {
  const uint64_t sq = MulHigh(r.significand, r.significand);  // r^2 * 2^(126 - 2 exp) / 2^64
  const int shift = -2 * r.exponent - 2;
  return shift >= 64 ? 0 : sq >> shift;
}

// 1/(2k+1)! and 1/(2k)!, k = 1.., times 2^64, rounded.
constexpr uint64_t kSinSeries[] = {
    0x2aaaaaaaaaaaaaab, 0x0222222222222222, 0x000d00d00d00d00d, 0x00002e3bc74aad8e,
    0x0000006b99159fd5, 0x00000000b092309d, 0x0000000000d73f9f, 0x000000000000ca96,
    0x0000000000000098,
};
constexpr uint64_t kCosSeries[] = {
    0x8000000000000000, 0x0aaaaaaaaaaaaaab, 0x005b05b05b05b05b, 0x0001a01a01a01a02,
    0x0000049f93edde28, 0x00000008f76c77fc, 0x000000000c9cba54, 0x00000000000d73fa,
    0x0000000000000b41, 0x0000000000000008,
};

// 1 - z c1 + z^2 c2 - ... as 2^63 * value, for z < 1 in units of 2^-64. The inner sums
// c_k - z * (c_{k+1} - ...) stay within (0, c_k], so the whole evaluation is unsigned.
template <std::size_t N>
uint64_t AlternatingSeries(const uint64_t (&c)[N], uint64_t z) {
  uint64_t t = c[N - 1];
  for (std::size_t k = N - 1; k-- > 0;) t = c[k] - MulHigh(z, t);
  return (uint64_t{1} << 63) - (MulHigh(z, t) >> 1);
}

Real48 SinOfReduced(const Reduced& r, bool negative) {
  if (r.significand == 0) return Real48();
  const uint64_t series = AlternatingSeries(kSinSeries, SquareFixed(r));
  const U128 product = static_cast<U128>(r.significand) * series;
  return RoundPack128(negative, r.exponent - 126, product);
}

Real48 CosOfReduced(const Reduced& r, bool negative) {
  const uint64_t series = AlternatingSeries(kCosSeries, SquareFixed(r));
  return RoundPack64(negative, -63, series);
}

}  // namespace

Real48 Sin(Real48 x) {
  if (x.exponent == 0) return Real48();
  const Reduced r = ReduceByHalfPi(x);
  // sin(-x) = -sin(x); then sin, cos, -sin, -cos of r by quadrant.
  switch (r.quadrant) {
    case 0:
      return SinOfReduced(r, x.negative != r.negative);
    case 1:
      return CosOfReduced(r, x.negative);
    case 2:
      return SinOfReduced(r, x.negative == r.negative);
    default:
      return CosOfReduced(r, !x.negative);
  }
}

Real48 Cos(Real48 x) {
  if (x.exponent == 0) return Real48(1);
  const Reduced r = ReduceByHalfPi(x);
  // cos, -sin, -cos, sin of r by quadrant.
  switch (r.quadrant) {
    case 0:
      return CosOfReduced(r, false);
    case 1:
      return SinOfReduced(r, !r.negative);
    case 2:
      return CosOfReduced(r, true);
    default:
      return SinOfReduced(r, r.negative);
  }
}

namespace {

// 1/(2k+1), k = 1.., times 2^64, rounded.
constexpr uint64_t kLnSeries[] = {
    0x5555555555555555, 0x3333333333333333, 0x2492492492492492, 0x1c71c71c71c71c72,
    0x1745d1745d1745d1, 0x13b13b13b13b13b1, 0x1111111111111111, 0x0f0f0f0f0f0f0f0f,
    0x0d79435e50d79436, 0x0c30c30c30c30c31, 0x0b21642c8590b216, 0x0a3d70a3d70a3d71,
    0x097b425ed097b426,
};

// ln 2 * 2^120, rounded.
constexpr U128 kLn2 = Make128(0x00b17217f7d1cf79, 0xabc9e3b39803f2f7);

// floor(sqrt(2) * 2^39): significands from here on count as halves of the next binade.
constexpr uint64_t kSqrt2Significand = 777472127993;

}  // namespace

Real48 Ln(Real48 x) {
  assert(x.exponent != 0 && !x.negative);
  if (x.exponent == 0 || x.negative) return Real48();
  // x = 2^e * m / d with m / d in [sqrt(1/2), sqrt(2)); s = (m - d) / (m + d).
  int e = x.exponent - kBias;
  const uint64_t m = Significand(x);
  uint64_t d = kHidden;
  if (m >= kSqrt2Significand) {
    d <<= 1;
    ++e;
  }
  const bool below_one = m < d;
  const uint64_t num = below_one ? d - m : m - d;
  if (num == 0 && e == 0) return Real48();
  __int128 part = 0;  // |ln(m/d)| * 2^120
  if (num != 0) {
    // s = num / den to 84 bits or more, then its leading 64 bits: s = s_sig * 2^(s_exp - 63).
    const uint64_t den = m + d;  // in [2^40, 2^41)
    const int shift = 126 - BitLength(num);
    const U128 q = (static_cast<U128>(num) << shift) / den;
    const int qbits = BitLength128(q);
    const uint64_t s_sig = static_cast<uint64_t>(q >> (qbits - 64));
    const int s_exp = qbits - 1 - shift;
    // z = s^2 * 2^64; |s| < 0.172, so s_exp <= -3.
    const uint64_t sq = MulHigh(s_sig, s_sig);
    const int zshift = -2 * s_exp - 2;
    const uint64_t z = zshift >= 64 ? 0 : sq >> zshift;
    // ln(m/d) = 2s (1 + z/3 + z^2/5 + ...), every term positive.
    constexpr std::size_t kTerms = sizeof kLnSeries / sizeof kLnSeries[0];
    uint64_t t = kLnSeries[kTerms - 1];
    for (std::size_t k = kTerms - 1; k-- > 0;) t = kLnSeries[k] + MulHigh(z, t);
    const uint64_t series = (uint64_t{1} << 63) + (MulHigh(z, t) >> 1);  // 2^63 * value
    const U128 log_m = static_cast<U128>(s_sig) * series;  // |ln(m/d)| * 2^(125 - s_exp)
    if (e == 0) return RoundPack128(below_one, s_exp - 125, log_m);
    part = static_cast<__int128>(log_m >> (5 - s_exp));  // 5 - s_exp >= 8
  }
  // e * ln 2 + ln(m/d) in signed fixed point with 120 fraction bits; |value| < 90.
  const __int128 whole = static_cast<__int128>(kLn2) * e + (below_one ? -part : part);
  const bool negative = whole < 0;
  return RoundPack128(negative, -120, static_cast<U128>(negative ? -whole : whole));
}

}  // namespace wex
