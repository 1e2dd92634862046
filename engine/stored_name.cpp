/*
 * Turns an original's path into the name a container stores, and a stored name back into a path
 * beside the container. Padding has to come off with UnpaddedStoredName before
 * StoredNameInDirectory, which takes trailing blanks as part of the name.
 */
#include "engine/stored_name.h"

#include "platform/text/dos_path.h"

namespace wex {

std::string MakeStoredName(std::string_view originalPath) {
  const DosPathParts parts = SplitDosPath(originalPath);
  std::string stored = parts.Name + parts.Extension;
  stored.resize(kStoredNameSize, ' ');
  return stored;
}

std::optional<std::string> SanitisedFileName(std::string_view name) {
  std::string file(name);
  for (char& c : file) {
    // Through unsigned char, since a char above 127 may be negative and would pass for a control
    // character.
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || code < 32 || code == 127) c = '_';
  }
  if (file.empty() || file == "." || file == "..") return std::nullopt;
  return file;
}

std::string_view UnpaddedStoredName(std::string_view stored) {
  const std::string_view name = stored.substr(0, kStoredNameSize);
  // "README.TXT  " gives last = 9 and a view of 10 characters; twelve blanks give an empty view.
  const std::size_t last = name.find_last_not_of(' ');
  return name.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

StoredNamePath StoredNameInDirectory(std::string_view directory, std::string_view name,
                                     std::size_t maxLength) {
  StoredNamePath result;
  const std::optional<std::string> file = SanitisedFileName(name);
  result.Path = std::string(directory);
  if (directory.empty() && file && file->front() == '-') result.Path = "./";
  // A refused name goes in unsanitised, for the message, so Path must not be opened when Fault is
  // set.
  result.Path += file ? *file : std::string(name);
  if (!file)
    result.Fault = StoredNameFault::kNamesNothing;
  else if (result.Path.size() > maxLength)
    result.Fault = StoredNameFault::kTooLong;
  return result;
}

std::string SealedStoredName(std::string_view originalPath) {
  const std::size_t slash = originalPath.rfind('/');
  return std::string(slash == std::string_view::npos ? originalPath
                                                     : originalPath.substr(slash + 1));
}

}  // namespace wex
