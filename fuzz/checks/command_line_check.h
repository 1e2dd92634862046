#pragma once
// A command line and a PWORD that came from outside, taken as wexpro's entry takes them: each
// argument one parameter, converted to code page 437 and parsed, the -p values wiped from
// the argument memory, the "*" names derived. (The password of --password-fd and
// --password-file is read by the password-file reader, fuzzed on its own.) Returns what went
// wrong:
// - an exit code that is none of the command line's, or an error without its message;
// - a name or password longer than a text may be, or a command, count or erase method
//   outside its values, on a command line that lets the program go on;
// - a password source without its descriptor or file;
// - a -p value left readable in the argument memory, or another argument changed there;
// - an error line that is not UTF-8 on the console.
//
// Input: the PWORD value (or, when the input starts with byte 1, no PWORD at all), then the
// arguments, each after a 0 byte.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

std::vector<std::string> CheckCommandLine(std::span<const uint8_t> input);

}  // namespace wex::fuzz
