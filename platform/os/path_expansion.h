#pragma once
// Path expansion and the same-file test. Paths follow Linux: "/" is the only separator and
// there are no drives. Names are code page 437.
#include <string>
#include <string_view>

namespace wex {

// The current directory, as an absolute path.
std::string CurrentDirectory();

// The absolute form of a path: a relative one is taken from the current directory, "."
// parts are dropped, ".." removes the part before it (never above "/"), repeated and
// trailing "/" are dropped. Symbolic links are not followed. The empty path expands to
// the current directory.
std::string ExpandPath(std::string_view cp437Path);

// True when the two names denote the same file: when both exist, by their device and inode
// (this sees through hard links, symbolic links and case-insensitive file systems);
// otherwise when their expanded paths are equal.
bool SameFile(std::string_view cp437A, std::string_view cp437B);

}  // namespace wex
