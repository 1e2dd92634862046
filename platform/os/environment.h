#pragma once
// The environment of the program, in code page 437.
#include <optional>
#include <string>
#include <string_view>

namespace wex {

// The value of an environment variable, converted from UTF-8 to code page 437; nothing when
// the variable is not set (an empty value is a value).
std::optional<std::string> GetEnv(std::string_view cp437Name);

}  // namespace wex
