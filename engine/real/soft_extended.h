#pragma once
// The extended real in software, for machines without the x87 unit: the 80-bit format (sign,
// 15-bit exponent, 64-bit significand with explicit integer bit), whose +, -, *, / and Sqrt
// round once to the 64-bit significand, to nearest with ties to even, exactly as the x87 unit
// rounds them at full precision: over normal numbers and denormals (rounded once where they
// fall below the normal range), signed zeros, infinities and NaNs. Integers only inside, but
// for a first guess of the square root, which the exact correction below makes irrelevant.
//
// The operations of the keystream step (Sqrt, *, Frac, Trunc) are inline; the rare cases
// (specials, results beyond the normal range) and division are in soft_extended.cpp.
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "engine/real/extended_bits.h"

namespace wex {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  explicit SoftExtended(int32_t i) : SoftExtended(static_cast<int64_t>(i)) {}  // exact
  explicit SoftExtended(int64_t i);      // exact
  explicit SoftExtended(float f);        // exact
  explicit SoftExtended(long double x);  // exact for a value of the format, else rounded
  static SoftExtended FromBits(ExtendedBits bits) {
    SoftExtended x;
    x.bits_ = bits;
    return x;
  }

  ExtendedBits Bits() const { return bits_; }
  long double ToLongDouble() const;  // exact
  explicit operator int64_t() const;  // rounded toward zero; must fit

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  SoftExtended operator-() const {
    SoftExtended r = *this;
    r.bits_.sign_exponent ^= 0x8000;
    return r;
  }
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }
  friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }

 private:
  ExtendedBits bits_;
};

SoftExtended Sqrt(SoftExtended x);  // correctly rounded
SoftExtended Int(SoftExtended x);   // rounded toward zero to an integral value; +0 for |x| < 1
SoftExtended Frac(SoftExtended x);  // x - Int(x), exact, sign of x; +0 for an integral x
int32_t Trunc(SoftExtended x);      // rounded toward zero; x must fit a 32-bit signed integer
SoftExtended Abs(SoftExtended x);

inline ExtendedBits BitsOf(SoftExtended x) { return x.Bits(); }

namespace soft_extended_detail {

using U128 = unsigned __int128;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

inline bool Negative(ExtendedBits b) { return (b.sign_exponent & 0x8000) != 0; }
inline uint16_t SignBits(bool negative) { return negative ? 0x8000 : 0; }
inline SoftExtended Make(bool negative, int biased, uint64_t significand) {
  return SoftExtended::FromBits({significand, static_cast<uint16_t>(SignBits(negative) | biased)});
}
inline SoftExtended Zero(bool negative) { return Make(negative, 0, 0); }
inline bool IsZero(ExtendedBits b) { return BiasedExponent(b) == 0 && b.significand == 0; }
inline int CountLeadingZeros128(U128 m) {
  const uint64_t high = static_cast<uint64_t>(m >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(m));
}

// The rounding of every operation: m (bit 127 set) times 2^(biased - 16383 - 127), rounded to
// 64 bits. The low 64 bits of m hold the bits below the result, the last of them sticky.
SoftExtended RoundPackOutOfRange(bool negative, int biased, U128 m);
inline SoftExtended RoundPack(bool negative, int biased, U128 m) {
  if (biased < 1 || biased >= kExtendedMaxBiased) [[unlikely]] {
    return RoundPackOutOfRange(negative, biased, m);
  }
  uint64_t high = static_cast<uint64_t>(m >> 64);
  const uint64_t low = static_cast<uint64_t>(m);
  // Computed, not branched on: in the cipher's steps the bits below are as good as random.
  const uint64_t up = static_cast<uint64_t>(low > kIntegerBit) |
                      (static_cast<uint64_t>(low == kIntegerBit) & high);
  high += up;
  if (high == 0) [[unlikely]] {  // all ones rounded up: the next binade
    high = kIntegerBit;
    if (++biased == kExtendedMaxBiased) return Make(negative, biased, kIntegerBit);
  }
  return Make(negative, biased, high);
}

// An operand with an infinity or a NaN, or a zero where the operation must know (slow path).
SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b);
SoftExtended AddSpecial(SoftExtended a, SoftExtended b);
SoftExtended SqrtSpecial(SoftExtended x);

// A finite nonzero operand as significand with its integer bit set and a biased exponent,
// which for a denormal lies below 1.
struct Unpacked {
  int biased;
  uint64_t significand;
};
inline Unpacked Normalised(ExtendedBits b) {
  const int biased = BiasedExponent(b);
  if (b.significand & kIntegerBit) [[likely]] return {biased, b.significand};
  const int shift = std::countl_zero(b.significand);
  return {1 - shift, b.significand << shift};
}

// floor(sqrt(n)) for n in [2^126, 2^128), and n minus its square, exactly: integer
// Newton steps from a guess of 32 bits.
inline uint64_t FloorSqrt128(U128 n, U128* remainder) {
  uint64_t r = static_cast<uint64_t>(__builtin_sqrt(static_cast<double>(static_cast<uint64_t>(n >> 64)))) << 32;
  if (r == 0) r = ~uint64_t{0};
  for (int i = 0; i < 3; ++i) {
    const U128 q = n / r;
    const U128 next = (static_cast<U128>(r) + q) >> 1;
    r = next > ~uint64_t{0} ? ~uint64_t{0} : static_cast<uint64_t>(next);
  }
  U128 sq = static_cast<U128>(r) * r;
  while (sq > n) {
    sq -= 2 * static_cast<U128>(r) - 1;
    --r;
  }
  while (r != ~uint64_t{0} && n - sq >= 2 * static_cast<U128>(r) + 1) {
    sq += 2 * static_cast<U128>(r) + 1;
    ++r;
  }
  *remainder = n - sq;
  return r;
}

// sqrt(n) rounded to the nearest integer, for n in [2^126, 2^128) (never a tie, and never
// 2^64). A double-precision guess r0 within 2^13 of the root, then one Newton step on the
// exact residual n - r0^2, computed in double: y = r0 + (n - r0^2) / (2 r0) lies within
// 2^-34 of sqrt(n). Rounding y is then right unless y lies within 2^-12 of a half, where
// the exact floor and remainder decide. The step divides through
// 1/(2 sqrt(h)) = sqrt(h) / (2h), so that the division runs beside the square root.
inline uint64_t RoundedSqrt128(U128 n) {
  const double h = static_cast<double>(static_cast<int64_t>(n >> 66));  // [2^60, 2^62)
  const double root = __builtin_sqrt(h);                                 // sqrt(n) / 2^33
  const double scale = root * (0x1p-18 / h);
  const double half_guess = root * 0x1p32 < 0x1p63 - 0x1p10 ? root * 0x1p32 : 0x1p63 - 0x1p10;
  const uint64_t r0 = static_cast<uint64_t>(static_cast<int64_t>(half_guess)) << 1;  // exact
  // |n - r0^2| < 2^78: shifted down by 16 it fits 62 bits.
  const int64_t residual =
      static_cast<int64_t>(static_cast<__int128>(n - static_cast<U128>(r0) * r0) >> 16);
  const double t = static_cast<double>(residual) * scale + 0.5;  // y - r0 + 1/2
  const double whole = __builtin_floor(t);
  const double fraction = t - whole;
  if (fraction < 0x1p-12 || fraction > 1.0 - 0x1p-12) [[unlikely]] {
    U128 remainder = 0;
    const uint64_t r = FloorSqrt128(n, &remainder);
    return r + static_cast<uint64_t>(remainder > r);  // above r + 1/2
  }
  return r0 + static_cast<uint64_t>(static_cast<int64_t>(whole));
}

}  // namespace soft_extended_detail

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  const ExtendedBits x = a.Bits(), y = b.Bits();
  const int ex = BiasedExponent(x), ey = BiasedExponent(y);
  if (ex == kExtendedMaxBiased || ey == kExtendedMaxBiased || IsZero(x) || IsZero(y))
      [[unlikely]] {
    return MultiplySpecial(a, b);
  }
  const Unpacked ux = Normalised(x), uy = Normalised(y);
  U128 p = static_cast<U128>(ux.significand) * uy.significand;  // [2^126, 2^128)
  // One place to normalise, shifted without a branch: which it is, is as good as random.
  const int below = 1 - static_cast<int>(p >> 127);
  p <<= below;
  const int biased = ux.biased + uy.biased - kExtendedBias + 1 - below;
  return RoundPack(Negative(x) != Negative(y), biased, p);
}

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  const ExtendedBits x = a.Bits(), y = b.Bits();
  if (BiasedExponent(x) == kExtendedMaxBiased || BiasedExponent(y) == kExtendedMaxBiased ||
      IsZero(x) || IsZero(y)) [[unlikely]] {
    return AddSpecial(a, b);
  }
  // Denormals count from exponent 1 without normalising: their bits line up with the
  // smallest normals'.
  int ea = BiasedExponent(x) == 0 ? 1 : BiasedExponent(x);
  int eb = BiasedExponent(y) == 0 ? 1 : BiasedExponent(y);
  uint64_t ma = x.significand, mb = y.significand;
  bool na = Negative(x);
  const bool nb = Negative(y);
  if (ea < eb || (ea == eb && ma < mb)) {
    std::swap(ea, eb);
    std::swap(ma, mb);
    na = nb;
  }
  // 62 guard bits, what falls below them kept as one sticky bit.
  const U128 wa = static_cast<U128>(ma) << 62;
  U128 wb = static_cast<U128>(mb) << 62;
  const int d = ea - eb;
  if (d >= 127) {
    wb = 1;
  } else if (d > 0) {
    const bool sticky = (wb & ((U128{1} << d) - 1)) != 0;
    wb = (wb >> d) | static_cast<U128>(sticky);
  }
  const bool same_sign = Negative(x) == Negative(y);
  const U128 sum = same_sign ? wa + wb : wa - wb;
  if (sum == 0) return Zero(false);  // an exact cancellation is +0 when rounding to nearest
  const int shift = CountLeadingZeros128(sum);
  return RoundPack(na, ea + 2 - shift, sum << shift);
}

// a + (-b), but a NaN b keeps its sign, as the x87 unit's subtraction leaves it.
inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  const ExtendedBits y = b.Bits();
  if (!IsFinite(y) && y.significand != kIntegerBit) [[unlikely]] return AddSpecial(a, b);
  return a + (-b);
}

inline SoftExtended Sqrt(SoftExtended x) {
  using namespace soft_extended_detail;
  const ExtendedBits b = x.Bits();
  if (Negative(b) || BiasedExponent(b) == kExtendedMaxBiased || IsZero(b)) [[unlikely]] {
    return SqrtSpecial(x);
  }
  // x = m * 2^(k - 63); with n = m * 2^64 (k odd) or m * 2^63 (k even), the exponent left
  // over is even, and the root's leading bit has the exponent floor(k / 2). The root of a
  // normal value is normal, and its rounding never carries into the next binade.
  const Unpacked u = Normalised(b);
  const int k = u.biased - kExtendedBias;
  const U128 n = static_cast<U128>(u.significand) << ((k & 1) ? 64 : 63);
  return soft_extended_detail::Make(false, kExtendedBias + (k >> 1), RoundedSqrt128(n));
}

inline SoftExtended Abs(SoftExtended x) {
  ExtendedBits b = x.Bits();
  b.sign_exponent &= 0x7fff;
  return SoftExtended::FromBits(b);
}

inline SoftExtended Int(SoftExtended x) {
  using namespace soft_extended_detail;
  ExtendedBits b = x.Bits();
  const int e = BiasedExponent(b);
  if (e < kExtendedBias) return Zero(false);
  if (e >= kExtendedBias + 63) return x;  // integral already, or an infinity or a NaN
  b.significand &= ~((uint64_t{1} << (63 - (e - kExtendedBias))) - 1);
  return SoftExtended::FromBits(b);
}

inline SoftExtended Frac(SoftExtended x) {
  using namespace soft_extended_detail;
  const ExtendedBits b = x.Bits();
  const int e = BiasedExponent(b);
  if (e < kExtendedBias) return x;
  if (e >= kExtendedBias + 63) [[unlikely]] {
    return e == kExtendedMaxBiased ? x - x : Zero(false);  // a NaN, or x - x
  }
  const uint64_t f = b.significand & ((uint64_t{1} << (63 - (e - kExtendedBias))) - 1);
  if (f == 0) return Zero(false);
  const int shift = std::countl_zero(f);
  return Make(Negative(b), e - shift, f << shift);
}

inline int32_t Trunc(SoftExtended x) {
  using namespace soft_extended_detail;
  const ExtendedBits b = x.Bits();
  const int e = BiasedExponent(b);
  if (e < kExtendedBias) return 0;
  assert(e <= kExtendedBias + 31);
  const uint64_t v = b.significand >> (63 - (e - kExtendedBias));
  assert(v <= (Negative(b) ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1));
  return static_cast<int32_t>(Negative(b) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
}

inline bool operator==(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  const ExtendedBits x = a.Bits(), y = b.Bits();
  if (!IsFinite(x) && x.significand != kIntegerBit) return false;  // NaN
  if (!IsFinite(y) && y.significand != kIntegerBit) return false;
  if (IsZero(x) && IsZero(y)) return true;
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

inline bool operator<(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_detail;
  const ExtendedBits x = a.Bits(), y = b.Bits();
  if (!IsFinite(x) && x.significand != kIntegerBit) return false;  // NaN
  if (!IsFinite(y) && y.significand != kIntegerBit) return false;
  if (IsZero(x) && IsZero(y)) return false;
  const bool nx = Negative(x), ny = Negative(y);
  if (nx != ny) return nx;
  const U128 kx = (static_cast<U128>(BiasedExponent(x)) << 64) | x.significand;
  const U128 ky = (static_cast<U128>(BiasedExponent(y)) << 64) | y.significand;
  return nx ? ky < kx : kx < ky;
}

}  // namespace wex
