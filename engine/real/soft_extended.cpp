// The software extended real's rare cases: infinities and NaNs as the x87 unit treats them,
// results beyond the normal range, division, and the conversions.
#include "engine/real/soft_extended.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace wex {

using namespace soft_extended_detail;

namespace soft_extended_detail {

namespace {

constexpr uint64_t kQuietBit = uint64_t{1} << 62;

bool IsNaN(ExtendedBits b) { return !IsFinite(b) && b.significand != kIntegerBit; }
bool IsInfinity(ExtendedBits b) { return !IsFinite(b) && b.significand == kIntegerBit; }

SoftExtended Infinity(bool negative) { return Make(negative, kExtendedMaxBiased, kIntegerBit); }

// The x87 unit's answer to an invalid operation: the negative quiet NaN "indefinite".
SoftExtended Indefinite() { return Make(true, kExtendedMaxBiased, kIntegerBit | kQuietBit); }

// A NaN operand comes back quiet; of two, the one with the larger significand.
SoftExtended PropagatedNaN(ExtendedBits a, ExtendedBits b) {
  ExtendedBits pick = a;
  if (!IsNaN(a) || (IsNaN(b) && b.significand > a.significand)) pick = b;
  pick.significand |= kQuietBit;
  return SoftExtended::FromBits(pick);
}

}  // namespace

SoftExtended RoundPackOutOfRange(bool negative, int biased, U128 m) {
  if (biased >= kExtendedMaxBiased) return Infinity(negative);
  // Below the normal range: the bits move down to exponent 1 and are rounded once there.
  const int shift = 1 - biased;
  if (shift >= 128) {
    m = m != 0 ? 1 : 0;
  } else {
    const bool sticky = (m & ((U128{1} << shift) - 1)) != 0;
    m = (m >> shift) | static_cast<U128>(sticky);
  }
  uint64_t high = static_cast<uint64_t>(m >> 64);
  const uint64_t low = static_cast<uint64_t>(m);
  if (low > kIntegerBit || (low == kIntegerBit && (high & 1))) ++high;  // at most 2^63
  return Make(negative, (high & kIntegerBit) ? 1 : 0, high);
}

SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b) {
  const ExtendedBits x = a.Bits(), y = b.Bits();
  if (IsNaN(x) || IsNaN(y)) return PropagatedNaN(x, y);
  const bool negative = Negative(x) != Negative(y);
  if (IsInfinity(x) || IsInfinity(y)) {
    return IsZero(x) || IsZero(y) ? Indefinite() : Infinity(negative);
  }
  return Zero(negative);
}

SoftExtended AddSpecial(SoftExtended a, SoftExtended b) {
  const ExtendedBits x = a.Bits(), y = b.Bits();
  if (IsNaN(x) || IsNaN(y)) return PropagatedNaN(x, y);
  if (IsInfinity(x) && IsInfinity(y)) return Negative(x) == Negative(y) ? a : Indefinite();
  if (IsInfinity(x)) return a;
  if (IsInfinity(y)) return b;
  if (IsZero(x) && IsZero(y)) return Zero(Negative(x) && Negative(y));
  return IsZero(x) ? b : a;
}

SoftExtended SqrtSpecial(SoftExtended x) {
  const ExtendedBits b = x.Bits();
  if (IsNaN(b)) return PropagatedNaN(b, b);
  if (IsZero(b)) return x;  // sqrt(-0) is -0
  if (Negative(b)) return Indefinite();
  return x;  // +infinity
}

}  // namespace soft_extended_detail

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const ExtendedBits x = a.Bits(), y = b.Bits();
  const bool negative = Negative(x) != Negative(y);
  if (IsNaN(x) || IsNaN(y)) return PropagatedNaN(x, y);
  if (IsInfinity(x)) return IsInfinity(y) ? Indefinite() : Infinity(negative);
  if (IsInfinity(y)) return Zero(negative);
  if (IsZero(y)) return IsZero(x) ? Indefinite() : Infinity(negative);
  if (IsZero(x)) return Zero(negative);
  const Unpacked ux = Normalised(x), uy = Normalised(y);
  // A quotient of exactly 64 bits, then 64 more bits of the remainder's fraction, the last
  // one sticky.
  const bool smaller = ux.significand < uy.significand;
  const U128 numerator = static_cast<U128>(ux.significand) << (smaller ? 64 : 63);
  const uint64_t q = static_cast<uint64_t>(numerator / uy.significand);
  const U128 remainder = numerator % uy.significand;
  const U128 scaled = remainder << 64;
  uint64_t below = static_cast<uint64_t>(scaled / uy.significand);
  if (scaled % uy.significand != 0) below |= 1;
  const int biased = ux.biased - uy.biased + kExtendedBias - (smaller ? 1 : 0);
  return RoundPack(negative, biased, (static_cast<U128>(q) << 64) | below);
}

SoftExtended::SoftExtended(int64_t i) {
  if (i == 0) return;
  const uint64_t magnitude = i < 0 ? uint64_t{0} - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  const int shift = std::countl_zero(magnitude);
  *this = Make(i < 0, kExtendedBias + 63 - shift, magnitude << shift);
}

SoftExtended::SoftExtended(float f) {
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  const bool negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const uint64_t mantissa = bits & 0x7fffff;
  if (biased == 0xff) {
    *this = Make(negative, kExtendedMaxBiased, kIntegerBit | (mantissa << 40));
    return;
  }
  if (biased == 0 && mantissa == 0) {
    *this = Zero(negative);
    return;
  }
  // f = m * 2^e with m an integer of at most 24 bits.
  const uint64_t m = biased == 0 ? mantissa : mantissa | (uint64_t{1} << 23);
  const int e = biased == 0 ? -149 : biased - 150;
  const int shift = std::countl_zero(m);
  *this = Make(negative, kExtendedBias + 63 - shift + e, m << shift);
}

#if LDBL_MANT_DIG == 64
// long double is this very format: the bits are copied.
SoftExtended::SoftExtended(long double x) {
  std::memcpy(&bits_.significand, &x, 8);
  std::memcpy(&bits_.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
}

long double SoftExtended::ToLongDouble() const {
  long double x = 0.0L;
  std::memcpy(&x, &bits_.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits_.sign_exponent, 2);
  return x;
}
#else
// A wider long double (binary128) holds every value of the format exactly; a value with more
// bits is rounded to the format.
SoftExtended::SoftExtended(long double x) {
  const bool negative = std::signbit(x);
  if (std::isnan(x)) {
    *this = Make(negative, kExtendedMaxBiased, kIntegerBit | (uint64_t{1} << 62));
  } else if (std::isinf(x)) {
    *this = Make(negative, kExtendedMaxBiased, kIntegerBit);
  } else if (x == 0.0L) {
    *this = Zero(negative);
  } else {
    // Rounded to 64 bits, to nearest with ties to even (the mode the program runs in); a
    // carry into the next binade leaves the significand 2^64, which BinaryValue cannot hold.
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);  // in [1/2, 1)
    long double scaled = std::nearbyint(std::ldexp(m, 64));
    if (scaled == 0x1p64L) {
      scaled = 0x1p63L;
      ++e;
    }
    bits_ = PackExtended({negative, e - 64, static_cast<uint64_t>(scaled)});
  }
}

long double SoftExtended::ToLongDouble() const {
  const bool negative = Negative(bits_);
  if (!IsFinite(bits_)) {
    const long double special = bits_.significand == kIntegerBit
                                    ? __builtin_infl()
                                    : __builtin_nanl("");
    return negative ? -special : special;
  }
  const BinaryValue v = UnpackExtended(bits_);
  const long double magnitude = std::ldexp(static_cast<long double>(v.significand), v.exponent);
  return negative ? -magnitude : magnitude;
}
#endif

SoftExtended::operator int64_t() const {
  const int e = BiasedExponent(bits_);
  if (e < kExtendedBias) return 0;
  assert(e <= kExtendedBias + 62);
  const uint64_t v = bits_.significand >> (63 - (e - kExtendedBias));
  return Negative(bits_) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

}  // namespace wex
