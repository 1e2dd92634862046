#include "platform/os/entry_names.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/file.h"

namespace wex {

namespace {

bool Unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

bool EntryIs(int directoryFd, const char* name, const FileIdentity& identity) {
  FileIdentity there;
  return IdentifyEntryAt(directoryFd, name, there) == 0 && there.SameFileAs(identity);
}

int RenameNoReplace(int fromDirectoryFd, const char* from, int toDirectoryFd, const char* to) {
  if (::renameat2(fromDirectoryFd, from, toDirectoryFd, to, RENAME_NOREPLACE) == 0) return 0;
  if (const int error = errno; !Unsupported(error)) return error;
  return RenameByLink(fromDirectoryFd, from, toDirectoryFd, to);
}

int RenameByLink(int fromDirectoryFd, const char* from, int toDirectoryFd, const char* to) {
  // A hard link cannot replace an existing name; removing the old name completes the move.
  if (::linkat(fromDirectoryFd, from, toDirectoryFd, to, 0) == 0) {
    if (::unlinkat(fromDirectoryFd, from, 0) != 0) {
      const int error = errno;
      ::unlinkat(toDirectoryFd, to, 0);
      return error;
    }
    return 0;
  }
  const int linkError = errno;
  if (linkError == EEXIST) return EEXIST;
  // No hard links here either (a directory, or a file system without them): look first,
  // then rename. Only a race with another program could replace an entry now.
  struct stat st;
  if (::fstatat(toDirectoryFd, to, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != EMLINK) return linkError;
  if (::renameat(fromDirectoryFd, from, toDirectoryFd, to) != 0) return errno;
  return 0;
}

int ReplaceConfirmedEntry(int directoryFd, const char* from, const char* to,
                          const FileIdentity& confirmed, bool& fromStillOurs) {
  fromStillOurs = true;
  if (::renameat2(directoryFd, from, directoryFd, to, RENAME_EXCHANGE) == 0) {
    // `from` names what stood under `to`.
    if (EntryIs(directoryFd, from, confirmed)) {
      ::unlinkat(directoryFd, from, 0);
      return 0;
    }
    // Another entry took the name after the overwrite was confirmed: it goes back.
    if (::renameat2(directoryFd, from, directoryFd, to, RENAME_EXCHANGE) != 0)
      fromStillOurs = false;
    return EEXIST;
  }
  const int error = errno;
  struct stat st;
  if (error == ENOENT && ::fstatat(directoryFd, from, &st, AT_SYMLINK_NOFOLLOW) == 0)
    return RenameNoReplace(directoryFd, from, directoryFd, to);  // nothing under `to` now
  if (!Unsupported(error)) return error;
  if (::fstatat(directoryFd, to, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return RenameNoReplace(directoryFd, from, directoryFd, to);
    return errno;
  }
  if (!EntryIs(directoryFd, to, confirmed)) return EEXIST;
  if (::renameat(directoryFd, from, directoryFd, to) != 0) return errno;
  return 0;
}

int LinkUnnamedFile(int fd, int directoryFd, const char* name) {
  if (::linkat(fd, "", directoryFd, name, AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // Linking by descriptor needs a capability the program may not have; the descriptor's
  // entry in /proc leads to the same file.
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, path, directoryFd, name, AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

std::string RandomEntryName(std::string_view prefix) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
    // No random bytes yet: the time and the process still make a name of its own.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t mix = uint64_t(now.tv_nsec) * 6364136223846793005u + uint64_t(::getpid());
    for (unsigned char& b : random) {
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string name(prefix);
  for (const unsigned char b : random) name += kLetters[b % (sizeof kLetters - 1)];
  return name;
}

}  // namespace wex
