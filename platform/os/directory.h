#pragma once
// Directory services: the search for an entry of any kind by name, with the wildcards * and
// ?, and the listing of a directory for a file dialog. Names are code page 437 on both
// sides; they are converted to UTF-8 at the call and back for what a listing returns.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

// True when `name` matches `pattern`: "*" stands for any run of characters, "?" for exactly
// one; everything else matches itself, case counting. As on DOS, a pattern ending in ".*"
// also matches names without an extension ("*.*" matches every name, "LETTER.*" matches
// LETTER).
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// True when the name exists as an entry of any kind: file, directory, symbolic link (even
// one whose target is missing), device. A name whose last part holds * or ? counts as found
// when any entry of its directory other than "." and ".." matches that part. An empty name
// is never found.
bool FindEntry(std::string_view cp437Name);

// True when the last part of the name reads, in code page 437, like the name of an entry of
// its directory whose real name has characters that code page 437 lacks (or bytes that are
// no UTF-8): such an entry cannot be reached by any name of this program.
bool NamesUnrepresentableEntry(std::string_view cp437Name);

enum class EntryKind : uint8_t { File, Directory, Other };

struct DirectoryEntry {
  std::string name;  // code page 437
  EntryKind kind = EntryKind::File;
  int64_t size = 0;
  std::time_t modified = 0;
};

// The entries of a directory ("" is the current one), without "." and "..", in no
// particular order. A symbolic link is listed as what it points to (a link to a directory
// is a directory), a broken one as Other. Returns 0 or an errno value.
int ListDirectory(std::string_view cp437Directory, std::vector<DirectoryEntry>& entries);

}  // namespace wex
