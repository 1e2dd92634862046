#pragma once
// The 80-bit extended format as its two fields, and the exact translation of a finite value
// between those fields and a BinaryValue.
#include <bit>
#include <cassert>
#include <cstdint>

#include "engine/real/rounded_functions.h"

namespace wex {

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiased = 0x7fff;  // infinities and NaNs

struct ExtendedBits {
  uint64_t significand = 0;    // the integer bit at bit 63 (0 in zeros and denormals)
  uint16_t sign_exponent = 0;  // the sign at bit 15, the biased exponent below it
};

inline int BiasedExponent(ExtendedBits bits) { return bits.sign_exponent & 0x7fff; }
inline bool IsFinite(ExtendedBits bits) { return BiasedExponent(bits) != kExtendedMaxBiased; }

// A finite value: a denormal (biased exponent 0) counts its significand from exponent 1.
inline BinaryValue UnpackExtended(ExtendedBits bits) {
  assert(IsFinite(bits));
  const int biased = BiasedExponent(bits);
  return {(bits.sign_exponent & 0x8000) != 0,
          (biased == 0 ? 1 : biased) - kExtendedBias - 63, bits.significand};
}

// A value of at most 64 significant bits within the range of the format. Below the normal
// range it becomes a denormal; the values handed in there (sin of a denormal) lose no bits.
inline ExtendedBits PackExtended(BinaryValue v) {
  const uint16_t sign = v.negative ? 0x8000 : 0;
  if (v.significand == 0) return {0, sign};
  const int shift = std::countl_zero(v.significand);
  uint64_t significand = v.significand << shift;
  int biased = v.exponent - shift + 63 + kExtendedBias;
  assert(biased < kExtendedMaxBiased);
  if (biased < 1) {
    const int right = 1 - biased;
    significand = right >= 64 ? 0 : significand >> right;
    biased = 0;
  }
  return {significand, static_cast<uint16_t>(sign | biased)};
}

}  // namespace wex
