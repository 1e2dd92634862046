#pragma once
// A command line and a PWORD that came from outside, taken by wexpro's entry as the program
// takes them (the arguments split into parameters, converted to code page 437, parsed, the
// "*" names derived, the -p values wiped from the argument memory). Returns what went wrong:
// - an exit code that is none of the command line's;
// - the application started after a command line that should end the program, or not
//   started after one that should not;
// - a name or password longer than a text may be, or a command, count or erase method
//   outside its values;
// - a -p value left readable in the argument memory;
// - console output that is not UTF-8.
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
