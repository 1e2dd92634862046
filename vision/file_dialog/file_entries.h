#pragma once
// What the file dialog lists for a directory and a wildcard: the files that match the
// wildcard without regard to case, then the subdirectories, then the parent ".." (except
// at the root), each group ordered by name. Entries whose names start with "." are hidden
// and left out, and so is anything that is neither a file nor a directory (devices, pipes,
// broken links).
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

struct TFileEntry {
  std::string Name;  // code page 437, without a trailing "/"
  bool Directory = false;
  int64_t Size = 0;
  std::time_t Time = 0;  // last modification
  bool Dated = true;     // false when the time could not be read (the parent of "/")
  friend bool operator==(const TFileEntry&, const TFileEntry&) = default;
};

// The name as the list shows it: a directory with a trailing "/" ("../" for the parent).
std::string EntryText(const TFileEntry& entry);
// EntryText fitted into `width` cells: a longer directory name is cut before its "/", which
// always shows; a longer file name is cut one cell shorter and ends in kCutMark, so that it
// does not pass for a whole name.
std::string ShownEntryText(const TFileEntry& entry, int width);
inline constexpr char kCutMark = '\x10';  // ►, as where an input line's text goes on

// `name` matches `pattern` ("*" any run, "?" one character; a pattern ending in ".*" also
// matches a name without an extension), letters compared without regard to case.
bool MatchesWildcardNoCase(std::string_view pattern, std::string_view name);

// True when `name` starts with `prefix`, letters compared without regard to case.
bool StartsWithNoCase(std::string_view name, std::string_view prefix);

// Names compared without regard to case, and by their bytes where they are equal so.
bool NameLess(std::string_view a, std::string_view b);

// The list's order: files by name, then directories by name, then "..".
bool EntryLess(const TFileEntry& a, const TFileEntry& b);

// Reads `directory` (an absolute path, with or without its trailing "/") and fills
// `entries` in the list's order with what matches `wildcard` (a name without "/"). Returns
// 0, or the errno value of a directory that cannot be read (then `entries` is empty).
int ReadFileEntries(std::string_view directory, std::string_view wildcard,
                    std::vector<TFileEntry>& entries);

}  // namespace wex
