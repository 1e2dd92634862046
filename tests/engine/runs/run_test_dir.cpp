/*
 * Gives a test its own empty directory and makes it the current directory of the process, so the
 * relative names taken by the static helpers land there. The constructor saves the old directory
 * before it changes to the new one, and the destructor goes back first and deletes afterwards. As
 * the current directory belongs to the whole process, objects that overlap must end in the reverse
 * order of their making.
 */
#include "tests/engine/runs/run_test_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/os/output_file.h"

namespace wex::testing {

RunTestDir::RunTestDir() : old_(std::filesystem::current_path()) {
  std::random_device random;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("wex-runs-" + std::to_string(random()));
    // False means the directory already exists, so another number is drawn; any other failure
    // throws.
    if (std::filesystem::create_directory(path_)) break;
  }
  std::filesystem::current_path(path_);
}

RunTestDir::~RunTestDir() {
  // The overloads taking an error code report failure without a filesystem_error, which must not
  // leave a destructor.
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
  std::filesystem::remove_all(path_, ec);
}

void RunTestDir::Put(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) std::abort();
}

std::vector<uint8_t> RunTestDir::Get(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  // A file that cannot be opened reads as an empty vector, just like an empty file.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool RunTestDir::Exists(const std::filesystem::path& name) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

std::vector<std::filesystem::path> RunTestDir::TemporaryOutputs(
    const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().filename().string().rfind(kTemporaryOutputPrefix, 0) == 0)
      found.push_back(entry.path());
  return found;
}

std::vector<uint8_t> TestBytes(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same everywhere. Seed 1
    // becomes 1103527590, and shifting that right by 23 gives 131 as the first byte. A shorter
    // result is a prefix of a longer one with the same seed.
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(seed >> 23);
  }
  return bytes;
}

}  // namespace wex::testing
