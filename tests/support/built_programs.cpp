/*
 * Resolves the program and source directories from the environment once per process, keeping each
 * in a function-local static that later calls return unchanged.
 */
#include "tests/support/built_programs.h"

#include <cstdlib>

namespace wex::testing {

namespace {

std::filesystem::path FromEnvironment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  // A variable set but empty counts as unset: an empty WEX_BIN_DIR still gives build/bin.
  return value && *value ? value : otherwise;
}

}  // namespace

// Absolute, as found at the first call: tests change their directory.
std::filesystem::path BuiltProgramsDir() {
  static const std::filesystem::path dir =
      std::filesystem::absolute(FromEnvironment("WEX_BIN_DIR", "build/bin"));
  return dir;
}

std::filesystem::path BuiltProgram(std::string_view name) { return BuiltProgramsDir() / name; }

std::filesystem::path SourceDir() {
  static const std::filesystem::path dir =
      std::filesystem::absolute(FromEnvironment("WEX_SOURCE_DIR", "."));
  return dir;
}

}  // namespace wex::testing
