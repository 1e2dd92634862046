#pragma once
// The container's checksum: the sum of all original bytes, modulo 2 to the 32nd power.
#include <cstdint>
#include <span>

namespace wex {

constexpr uint32_t AddToChecksum(uint32_t sum, std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) sum += b;  // unsigned: wraps modulo 2^32
  return sum;
}

}  // namespace wex
