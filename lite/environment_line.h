#pragma once
// EnvironmentLine: the text edition's description of an environment byte, written as one
// line at the cursor: ten blanks, the label, " : version 2.1, " and the processor.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen/crt.h"

namespace wex {

inline constexpr std::string_view kLiteCryptedFileLabel = "crypted file        ";
inline constexpr std::string_view kLiteCurrentEnvironmentLabel = "current environment ";

// The line's text, without the line end.
std::string EnvironmentLineText(std::string_view label, uint8_t environmentByte);
void EnvironmentLine(Crt& crt, std::string_view label, uint8_t environmentByte);

}  // namespace wex
