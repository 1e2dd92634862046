/*
 * Converts each name to UTF-8, refuses an empty one with ENOENT before touching the disk, and
 * leaves the no-replace rule to the entry-name helpers.
 */
#include "platform/os/file_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/os/entry_names.h"
#include "platform/text/cp437.h"

namespace wex {

int DeleteFile(std::string_view cp437Name) {
  const std::string name = Cp437ToUtf8(cp437Name);
  if (name.empty()) return ENOENT;
  // unlink removes a symbolic link itself, not its target.
  if (::unlink(name.c_str()) != 0) return errno;
  return 0;
}

int RenameFile(std::string_view cp437From, std::string_view cp437To) {
  const std::string from = Cp437ToUtf8(cp437From);
  const std::string to = Cp437ToUtf8(cp437To);
  if (from.empty() || to.empty()) return ENOENT;
  return RenameNoReplace(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

int RenameFileByLink(std::string_view cp437From, std::string_view cp437To) {
  const std::string from = Cp437ToUtf8(cp437From);
  const std::string to = Cp437ToUtf8(cp437To);
  if (from.empty() || to.empty()) return ENOENT;
  // Goes straight to the hard link; an existing new name still gives EEXIST.
  return RenameByLink(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

}  // namespace wex
