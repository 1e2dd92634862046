/*
 * Makes a uniquely named directory on construction and deletes the tree on destruction, with
 * static file helpers that the members build on. Entering changes the current directory of the
 * whole process, so entered objects must go in reverse order of creation. Failing to create the
 * directory or to open a file for writing aborts the test program, whereas reading a missing file
 * gives empty bytes.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/os/output_file.h"

namespace wex::testing {

namespace fs = std::filesystem;

namespace {

// Write and search permission back on every directory below, so that a test that took
// them away cannot keep its files from going.
void GiveBackPermissions(const fs::path& root) {
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // The iterator yields a directory before descending, so the permission is back when increment
    // opens it. Links are skipped because the change would reach their targets, possibly outside
    // the tree.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
}

}  // namespace

TempDir::TempDir(Entering entering) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/wex-test-XXXXXX";
  // mkdtemp replaces the six X in place, so path_ must be copied afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  if (entering == kEnter) {
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Steps out first, so the process is not left in a deleted directory.
  if (!previous_.empty()) fs::current_path(previous_, ec);
  if (fs::remove_all(path_, ec) == static_cast<std::uintmax_t>(-1) || ec) {
    GiveBackPermissions(path_);
    fs::remove_all(path_, ec);
  }
}

void TempDir::Put(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) std::abort();
}

void TempDir::Put(const fs::path& file, const std::vector<uint8_t>& bytes) {
  Put(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TempDir::Get(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> TempDir::GetBytes(const fs::path& file) {
  const std::string bytes = Get(file);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool TempDir::Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

std::vector<fs::path> TempDir::TemporaryOutputs(const fs::path& directory) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().rfind(kTemporaryOutputPrefix, 0) == 0) found.push_back(entry.path());
  return found;
}

std::vector<std::string> TempDir::Entries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

fs::path TempDir::Write(const std::string& relative, std::string_view bytes) const {
  // The parent must exist already, through Dir for instance, or Put aborts.
  const fs::path file = path_ / relative;
  Put(file, bytes);
  return file;
}

void TempDir::File(const std::string& relative, std::size_t size) const {
  Put(path_ / relative, std::string(size, 'x'));
}

void TempDir::Dir(const std::string& relative) const { fs::create_directories(path_ / relative); }

std::vector<uint8_t> TestBytes(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, giving the same bytes on every platform. Seed 1
    // becomes 1103527590, whose bits 23 to 30 make the first byte 131.
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(seed >> 23);
  }
  return bytes;
}

}  // namespace wex::testing
