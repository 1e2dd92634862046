#pragma once
// A fresh temporary directory that the test works in: it is the current directory while
// the object lives, and is removed with everything in it afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace wex::testing {

class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/wex-platform-XXXXXX";
    if (!::mkdtemp(templ.data())) std::abort();
    path_ = templ;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file (UTF-8 name, relative to the directory) with the given content.
  static void Put(const std::filesystem::path& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }
  static std::string Get(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

}  // namespace wex::testing
