#include "engine/real/x87_extended.h"

#include <cstring>

namespace wex {

// The x87 format in memory: eight bytes of significand, then sign and exponent.
ExtendedBits BitsOf(X87Extended x) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

X87Extended X87FromBits(ExtendedBits bits) {
  X87Extended x = 0.0L;
  std::memcpy(&x, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.sign_exponent, 2);
  return x;
}

}  // namespace wex
