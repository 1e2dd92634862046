#pragma once
// The end of the program after an input/output failure on an open file: the terminal is
// handed back, the line goes to the standard error, and the program ends with the code.
#include <string_view>

namespace wex {

[[noreturn]] void EndAfterIoFailure(int code, std::string_view cp437Line);

}  // namespace wex
