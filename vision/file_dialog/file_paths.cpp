/*
 * Takes paths apart as text, without asking the file system. The splitting functions return views
 * into the caller's string, which must outlive them. FitPath uses RelativePath only when the full
 * path is too long.
 */
#include "vision/file_dialog/file_paths.h"

#include <vector>

namespace wex {

namespace {

std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    // Empty parts are dropped, so doubled, leading and trailing slashes make no difference to the
    // comparison.
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

}  // namespace

bool HasWildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

std::string_view DirectoryPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // The slash stays with the directory, so DirectoryPart and NamePart together give back the whole
  // path.
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view NamePart(std::string_view path) {
  return path.substr(DirectoryPart(path).size());
}

std::string_view ExtensionPart(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A leading dot starts no extension: ".profile" has none, while "a.tar.gz" gives ".gz".
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

std::string RelativePath(std::string_view path, std::string_view from) {
  const std::vector<std::string_view> to = Parts(path), base = Parts(from);
  std::size_t common = 0;
  while (common < to.size() && common < base.size() && to[common] == base[common]) ++common;
  std::string out;
  // One ".." for each part of `from` beyond the common start: "/a/b/c.txt" seen from "/a/d/e"
  // becomes "../../b/c.txt".
  for (std::size_t i = common; i < base.size(); ++i) out += out.empty() ? ".." : "/..";
  for (std::size_t i = common; i < to.size(); ++i) {
    if (!out.empty()) out += '/';
    out += to[i];
  }
  // Both paths name the same place.
  return out.empty() ? "." : out;
}

std::optional<std::string> FitPath(std::string_view fullPath, std::string_view currentDirectory,
                                   int maxLen) {
  if (int(fullPath.size()) <= maxLen) return std::string(fullPath);
  std::string relative = RelativePath(fullPath, currentDirectory);
  // The relative form can be the longer one when the paths share little, so it must both save
  // characters and fit.
  if (relative.size() < fullPath.size() && int(relative.size()) <= maxLen) return relative;
  return std::nullopt;
}

}  // namespace wex
