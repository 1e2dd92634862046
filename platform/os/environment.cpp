/*
 * Looks a variable up under its UTF-8 name and returns the value as a string of its own, not a
 * pointer into the environment.
 */
#include "platform/os/environment.h"

#include <cstdlib>

#include "platform/text/cp437.h"

namespace wex {

std::optional<std::string> GetEnv(std::string_view cp437Name) {
  const std::string name = Cp437ToUtf8(cp437Name);
  if (name.empty()) return std::nullopt;
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return Utf8ToCp437(value);
}

}  // namespace wex
