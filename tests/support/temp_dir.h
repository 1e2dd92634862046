#pragma once
// A fresh temporary directory for the files of one test (under TMPDIR, else /tmp), removed
// with everything in it when the object goes, also where a test took permissions away.
// With kEnter it is the current directory while the object lives. The static helpers take
// paths relative to the current directory (or absolute); the members, paths inside this
// directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wex::testing {

class TempDir {
 public:
  enum Entering { kStayHere, kEnter };

  explicit TempDir(Entering entering = kStayHere);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

  // Files by path.
  static void Put(const std::filesystem::path& file, std::string_view bytes);
  static void Put(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
  static std::string Get(const std::filesystem::path& file);
  static std::vector<uint8_t> GetBytes(const std::filesystem::path& file);
  // True for an entry of any kind, a dangling symbolic link too.
  static bool Exists(const std::filesystem::path& file);
  // The named temporary outputs of runs (".wexil-…") in a directory.
  static std::vector<std::filesystem::path> TemporaryOutputs(
      const std::filesystem::path& directory = ".");
  // Every entry of a directory, by name, sorted.
  static std::vector<std::string> Entries(const std::filesystem::path& directory = ".");

  // Inside this directory: a file with the given bytes (its path), a file of `size` bytes
  // "x", a directory with its parents.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes = "x") const;
  void File(const std::string& relative, std::size_t size = 0) const;
  void Dir(const std::string& relative) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // the current directory before, when entered
};

// n bytes of a fixed pseudo-random sequence.
std::vector<uint8_t> TestBytes(std::size_t n, uint32_t seed = 1);

}  // namespace wex::testing
