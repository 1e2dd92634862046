#pragma once
// A password as the program takes it from outside (-p, PWORD, a file, a descriptor, the
// terminal): its UTF-8 text becomes its code page 437 bytes exactly, or it is refused. It is
// never changed (a character CP437 lacks, or a byte that is not UTF-8, would otherwise
// become "?" and many passwords one) and never cut.
#include <string>
#include <string_view>

namespace wex {

enum class PasswordFault {
  kNone,
  kNotText,   // not well-formed UTF-8
  kNotCp437,  // a character that code page 437 lacks
  kTooLong,   // more than kMaxTextLength characters
};

// Sets `password` to the CP437 bytes of `utf8` when they can be taken; leaves it as it was
// otherwise. Every copy made on the way is wiped.
PasswordFault TakePassword(std::string_view utf8, std::string& password);

// The reason of a fault for an error line, e.g. "it is not valid UTF-8 text".
std::string PasswordFaultReason(PasswordFault fault);

}  // namespace wex
