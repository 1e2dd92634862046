#pragma once
// The run time's error exits: an input/output failure after a file was opened ends the
// program with a fixed code that means nothing else (100 a read failed, 101 a write failed,
// the disk full included, 102 any other input/output failure), an invalid floating-point
// operation with 207. The terminal is restored first, then one line goes to
// the standard error, then the program ends with the code.
// The line is code page 437 text, like every text inside the system; it is written as UTF-8,
// after the program's name and ": " once the program has named itself.
#include <string_view>

namespace wex {

inline constexpr int kExitReadFailed = 100;
inline constexpr int kExitWriteFailed = 101;
inline constexpr int kExitOtherIoFailure = 102;
inline constexpr int kExitInvalidFloat = 207;

// The name (UTF-8) that begins the error exits' lines; none until it is set.
void SetRuntimeErrorProgram(std::string_view utf8Name);

[[noreturn]] void RuntimeErrorExit(int code, std::string_view line);

}  // namespace wex
