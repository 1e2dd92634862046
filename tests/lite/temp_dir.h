/*
 * Moves the process into a new, randomly named directory and, on destruction, returns to the
 * earlier one and deletes the new one with its contents. Relative names given to Write and Read
 * land there meanwhile. The current directory is process-wide, so nested objects must end in
 * reverse order.
 */
#pragma once
// A fresh temporary directory that is the current directory while the object lives.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace wex::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device random;
    // create_directory returns false when the directory already exists, so another number is
    // drawn.
    do {
      path_ = std::filesystem::temp_directory_path() / ("wexlite-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    // Leaving comes first, since some systems refuse to remove a current directory.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  static void Write(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<uint8_t> Read(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace wex::testing
