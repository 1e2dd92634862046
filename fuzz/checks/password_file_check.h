#pragma once
// A password file that came from outside, read as --password-file reads it (the file opened
// and read byte by byte up to the first line end). Returns what went wrong: a result other
// than the file's first line without its line end ("\n", or "\r\n"), an empty line taken as
// a password, a line longer than the limit taken or cut instead of refused, the bytes read
// disagreeing with the same bytes split in memory, or a refusal without its reason.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

std::vector<std::string> CheckPasswordFile(std::span<const uint8_t> input);

}  // namespace wex::fuzz
