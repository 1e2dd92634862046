#pragma once
// A password read from a file or an open descriptor, as scripts hand it over: the first
// line, without its line end ("\n", or "\r\n"). The descriptor is read one byte at a time,
// so that nothing after the line is taken from a descriptor shared with other input.
#include <string>
#include <string_view>

namespace wex {

// The longest line taken; a longer first line is refused rather than cut.
inline constexpr std::size_t kPasswordLineLimit = 4096;

enum : int {
  kPasswordLineEmpty = -1,    // the first line is empty (or there is no line at all)
  kPasswordLineTooLong = -2,  // no line end within kPasswordLineLimit bytes
};

// The first line of `bytes` (everything when there is no line end), without "\n" and a
// "\r" just before it. `complete` tells whether a line end or the end of the bytes was
// reached within kPasswordLineLimit bytes.
std::string_view FirstPasswordLine(std::string_view bytes, bool& complete);

// Reads the first line from `descriptor` into `password` (UTF-8, as it came). Gives 0, an
// errno value, kPasswordLineEmpty or kPasswordLineTooLong; `password` is set only on 0.
// Every other copy of the bytes read is wiped.
int ReadPasswordFromDescriptor(int descriptor, std::string& password);

// The same from the file (a regular file or a pipe) of UTF-8 name `path`.
int ReadPasswordFromFile(std::string_view path, std::string& password);

// The reason of a non-zero result, for an error line.
std::string PasswordReadReason(int result);

}  // namespace wex
