#pragma once
// Removing and renaming files by name. Names are code page 437, converted to UTF-8 at the
// call; the results are 0 or an errno value.
#include <string_view>

namespace wex {

// Deletes a file (not a directory).
int DeleteFile(std::string_view cp437Name);

// Gives a file or directory a new name, which may lie in another directory of the same file
// system. An existing entry of the new name is never replaced: the call then fails with
// EEXIST and leaves both untouched, as renaming did on DOS (where POSIX rename would
// silently destroy the target).
int RenameFile(std::string_view cp437From, std::string_view cp437To);

// The same without renameat2, as RenameFile does on a file system that does not support
// RENAME_NOREPLACE: a hard link to the new name, then the old name removed (for a directory
// or where hard links are missing: a look at the new name, then rename).
int RenameFileByLink(std::string_view cp437From, std::string_view cp437To);

}  // namespace wex
