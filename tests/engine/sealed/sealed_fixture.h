#pragma once
// Containers for the sealed reader's tests, sealed at the least accepted key cost.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sealed/sealed_format.h"
#include "engine/sealed/sealed_memory.h"

namespace wex::test {

inline std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// `size` bytes of a pattern that no two chunks share.
inline std::vector<uint8_t> PatternBytes(std::size_t size) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 65536);
  return bytes;
}

inline std::vector<uint8_t> Seal(std::string_view password, std::string_view name,
                                 const std::vector<uint8_t>& plain,
                                 SealedKeyCost cost = kLeastKeyCost) {
  return SealInMemory(password, name, plain, cost);
}

}  // namespace wex::test
