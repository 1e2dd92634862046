#pragma once
// Giving files names inside directories known by descriptor (AT_FDCWD for the current
// one), never replacing what the caller did not agree to. Names are UTF-8; results are 0
// or an errno value.
#include <string>

#include "platform/os/file_identity.h"

namespace wex {

// True when `name` in the directory is, itself (a symbolic link as a link), the entry
// `identity` (FileIdentity::SameFileAs).
bool EntryIs(int directoryFd, const char* name, const FileIdentity& identity);

// Renames without ever replacing an existing entry of the new name (EEXIST then, and both
// stay): renameat2 with RENAME_NOREPLACE, and where the file system lacks it a hard link
// to the new name and then the old name removed (for a directory or without hard links: a
// look at the new name, then rename).
int RenameNoReplace(int fromDirectoryFd, const char* from, int toDirectoryFd, const char* to);
// The same without renameat2, as where RENAME_NOREPLACE is not supported.
int RenameByLink(int fromDirectoryFd, const char* from, int toDirectoryFd, const char* to);

// Renames `from` onto `to` of the same directory in place of the entry `confirmed` alone:
// when another entry stands under `to` (a file that replaced the confirmed one, say), it
// stays and the result is EEXIST; when nothing does, `from` takes the free name. The
// names are exchanged atomically and the exchanged-out entry is checked and removed (or
// exchanged back); where exchanging is not supported, a look right before the rename.
// `fromStillOurs` is false when `from` could not be exchanged back and names the other
// entry now (it must then be left alone).
int ReplaceConfirmedEntry(int directoryFd, const char* from, const char* to,
                          const FileIdentity& confirmed, bool& fromStillOurs);

// Gives the unnamed file open on `fd` (O_TMPFILE) the name `name` in the directory,
// never replacing an entry (EEXIST): by its descriptor, or through /proc/self/fd where
// the program may not link by descriptor.
int LinkUnnamedFile(int fd, int directoryFd, const char* name);

// "<prefix>" and six random letters and digits.
std::string RandomEntryName(std::string_view prefix);

}  // namespace wex
