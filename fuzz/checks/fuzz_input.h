#pragma once
// The choices a fuzz input makes besides its data: bits and small numbers taken from the
// front of the input, then the rest of it as the bytes the reader under test gets. An input
// that runs out gives zeros, so every input is a valid one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wex::fuzz {

class FuzzInput {
 public:
  explicit FuzzInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const uint8_t b = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return b;
  }
  // The rest of the input, which is then used up.
  std::span<const uint8_t> Rest() {
    const std::span<const uint8_t> rest = bytes_;
    bytes_ = {};
    return rest;
  }
  bool Empty() const { return bytes_.empty(); }

 private:
  std::span<const uint8_t> bytes_;
};

// A stream of yes/no answers drawn from the bits of a few bytes, repeating when used up.
class AnswerBits {
 public:
  explicit AnswerBits(uint32_t bits) : bits_(bits) {}
  bool Next() {
    const bool bit = (bits_ >> (used_ % 32)) & 1u;
    ++used_;
    return bit;
  }

 private:
  uint32_t bits_;
  unsigned used_ = 0;
};

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The parts of a text between its 0 bytes (one part when there is none).
inline std::vector<std::string> ZeroSeparatedParts(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t zero = text.find('\0', start);
    parts.emplace_back(text.substr(start, zero == std::string_view::npos ? zero : zero - start));
    if (zero == std::string_view::npos) return parts;
    start = zero + 1;
  }
}

}  // namespace wex::fuzz
