#pragma once
// A fresh temporary directory that is the current directory while the object lives, and
// is removed with everything in it afterwards.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wex::testing {

class RunTestDir {
 public:
  RunTestDir();
  ~RunTestDir();
  RunTestDir(const RunTestDir&) = delete;
  RunTestDir& operator=(const RunTestDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Files by UTF-8 name, relative to the current directory.
  static void Put(const std::filesystem::path& name, const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> Get(const std::filesystem::path& name);
  static bool Exists(const std::filesystem::path& name);
  // The temporary outputs of runs in a directory (the current one by default).
  static std::vector<std::filesystem::path> TemporaryOutputs(
      const std::filesystem::path& directory = ".");

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

// n bytes of a fixed pseudo-random sequence.
std::vector<uint8_t> TestBytes(std::size_t n, uint32_t seed = 1);

}  // namespace wex::testing
