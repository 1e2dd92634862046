/*
 * Makes paths absolute by working on their text and tells whether two names mean one file. The
 * public functions convert between code page 437 and UTF-8 at the edge; the expansion itself stays
 * in UTF-8. SameFile asks the file system first and compares expanded text only when that gives no
 * answer for both names.
 */
#include "platform/os/path_expansion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/text/cp437.h"

namespace wex {

namespace {

std::string CurrentDirectoryUtf8() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
}

// Expands in UTF-8, so that a current directory with characters outside code page 437
// still compares exactly.
std::string ExpandUtf8(const std::string& path) {
  const std::string full =
      (!path.empty() && path[0] == '/') ? path : CurrentDirectoryUtf8() + "/" + path;
  // The parts are views into `full`, which must stay unchanged until the result is joined.
  std::vector<std::string_view> parts;
  std::string_view rest = full;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Empty parts come from repeated slashes, among them the "//" made above when the current
    // directory is "/".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // With no part left ".." does nothing: "/a/../../b" drops "a", ignores the second ".." and
      // gives "/b".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return "/";
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out;
}

}  // namespace

std::string CurrentDirectory() {
  return Utf8ToCp437(CurrentDirectoryUtf8());
}

std::string ExpandPath(std::string_view cp437Path) {
  return Utf8ToCp437(ExpandUtf8(Cp437ToUtf8(cp437Path)));
}

bool SameFile(std::string_view cp437A, std::string_view cp437B) {
  const std::string a = Cp437ToUtf8(cp437A);
  const std::string b = Cp437ToUtf8(cp437B);
  struct stat sa, sb;
  if (!a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return ExpandUtf8(a) == ExpandUtf8(b);
}

}  // namespace wex
