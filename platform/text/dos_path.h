#pragma once
// A path split the way DOS splits one, on Linux paths with "/" as the only separator: the
// directory part up to and including the last "/", the name part up to the first dot of
// the final component cut to 8 characters, and the extension part from that dot on cut to
// 4 characters (the dot included).
#include <cstddef>
#include <string>
#include <string_view>

namespace wex {

inline constexpr std::size_t kDosNameLength = 8;
inline constexpr std::size_t kDosExtensionLength = 4;

struct DosPathParts {
  std::string Directory;  // "" or ending in "/"
  std::string Name;       // at most kDosNameLength characters
  std::string Extension;  // "" or beginning with "."; at most kDosExtensionLength characters
};

DosPathParts SplitDosPath(std::string_view path);

}  // namespace wex
