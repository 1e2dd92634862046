#pragma once
// Little-endian byte strings written out by hand for help-file fixtures, independent of the
// library's own writer, and a fresh temporary directory for file fixtures.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace wex::test {

struct Bytes {
  std::string s;
  Bytes& Byte(uint8_t v) {
    s += char(v);
    return *this;
  }
  Bytes& Word(uint16_t v) { return Byte(uint8_t(v)).Byte(uint8_t(v >> 8)); }
  Bytes& Long(int32_t v) {
    uint32_t u = uint32_t(v);
    return Word(uint16_t(u)).Word(uint16_t(u >> 16));
  }
  Bytes& Text(std::string_view t) {
    s += t;
    return *this;
  }
  std::size_t size() const { return s.size(); }
};

using testing::TempDir;

}  // namespace wex::test
