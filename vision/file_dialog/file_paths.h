#pragma once
// Path pieces for the file dialog, on Linux paths ("/" separates, no drives): splitting a
// path, its extension, a path relative to another directory, and the form of a chosen path
// that fits a field. Pure functions over code page 437 text; nothing here reads the disk.
#include <optional>
#include <string>
#include <string_view>

namespace wex {

// True when the text holds "*" or "?".
bool HasWildcards(std::string_view s);

// The directory part of a path, up to and including its last "/" ("" when it has none),
// and the name after it.
std::string_view DirectoryPart(std::string_view path);
std::string_view NamePart(std::string_view path);

// The extension of a name: from its last "." on, "." included; "" when it has none. A
// leading "." (a hidden name) does not start an extension.
std::string_view ExtensionPart(std::string_view name);

// `path` relative to the directory `from`; both are absolute and expanded (no ".", "..",
// repeated or trailing "/"). Gives "." for the directory itself, "a/b" below it and
// "../x" beside it.
std::string RelativePath(std::string_view path, std::string_view from);

// The chosen path as a field of at most maxLen characters takes it: the full path when it
// fits, else its form relative to currentDirectory when that is shorter and fits, else
// nothing (a path is never cut, which would name another file).
std::optional<std::string> FitPath(std::string_view fullPath, std::string_view currentDirectory,
                                   int maxLen);

}  // namespace wex
