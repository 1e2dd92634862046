#include "platform/os/file_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/text/cp437.h"

namespace wex {

int DeleteFile(std::string_view cp437Name) {
  const std::string name = Cp437ToUtf8(cp437Name);
  if (name.empty()) return ENOENT;
  if (::unlink(name.c_str()) != 0) return errno;
  return 0;
}

namespace {

// For file systems without renameat2's RENAME_NOREPLACE: a hard link cannot replace an
// existing name, and removing the old name then completes the move.
int RenameByLink(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      const int error = errno;
      ::unlink(to.c_str());
      return error;
    }
    return 0;
  }
  const int linkError = errno;
  if (linkError == EEXIST) return EEXIST;
  // No hard links here either (a directory, or a file system without them): look first,
  // then rename. Only a race with another program could replace an entry now.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != EMLINK) return linkError;
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return 0;
}

}  // namespace

int RenameFile(std::string_view cp437From, std::string_view cp437To) {
  const std::string from = Cp437ToUtf8(cp437From);
  const std::string to = Cp437ToUtf8(cp437To);
  if (from.empty() || to.empty()) return ENOENT;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) return RenameByLink(from, to);
  return error;
}

int RenameFileByLink(std::string_view cp437From, std::string_view cp437To) {
  const std::string from = Cp437ToUtf8(cp437From);
  const std::string to = Cp437ToUtf8(cp437To);
  if (from.empty() || to.empty()) return ENOENT;
  return RenameByLink(from, to);
}

}  // namespace wex
