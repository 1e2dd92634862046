#pragma once
// Little-endian byte strings written out by hand for help-file fixtures, independent of the
// library's own writer, and a fresh temporary directory for file fixtures.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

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

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("wex_help_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace wex::test
