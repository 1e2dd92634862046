#pragma once
// The run time's error exits: an I/O failure after a file was opened ends the program with
// its error number (100 short read, 101 short write, otherwise the error code), an invalid
// floating-point operation with 207. The terminal is restored first, then one line goes to
// the standard error, then the program ends with the code.
// The line is code page 437 text, like every text inside the system; it is written as UTF-8,
// after the program's name and ": " once the program has named itself.
#include <string_view>

namespace wex {

inline constexpr int kExitShortRead = 100;
inline constexpr int kExitShortWrite = 101;
inline constexpr int kExitInvalidFloat = 207;

// The name (UTF-8) that begins the error exits' lines; none until it is set.
void SetRuntimeErrorProgram(std::string_view utf8Name);

[[noreturn]] void RuntimeErrorExit(int code, std::string_view line);

}  // namespace wex
