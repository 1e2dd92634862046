/*
 * Cuts a path by position alone, without touching the file system: "dir/archive.tar.gz" gives
 * "dir/", "archive" and ".tar", and ".profile" gives an empty name and ".pro".
 */
#include "platform/text/dos_path.h"

namespace wex {

DosPathParts SplitDosPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view component = path.substr(nameStart);
  const std::size_t dot = component.find('.');

  DosPathParts parts;
  parts.Directory = std::string(path.substr(0, nameStart));
  parts.Name = std::string(component.substr(0, dot).substr(0, kDosNameLength));
  if (dot != std::string_view::npos)
    parts.Extension = std::string(component.substr(dot, kDosExtensionLength));
  return parts;
}

}  // namespace wex
