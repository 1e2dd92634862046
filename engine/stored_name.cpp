/*
 * Packs the last component of a path into a fixed-width field, and turns such a field back into a
 * plain name.
 */
#include "engine/stored_name.h"

#include "platform/text/dos_path.h"

namespace wex {

std::string MakeStoredName(std::string_view originalPath) {
  const DosPathParts parts = SplitDosPath(originalPath);
  std::string stored = parts.Name + parts.Extension;
  // "A.TXT" has 5 characters and gets 7 blanks.
  stored.resize(kStoredNameSize, ' ');
  return stored;
}

std::optional<std::string> StoredNameToFileName(std::string_view stored) {
  std::string name(stored.substr(0, kStoredNameSize));
  // A field of blanks gives npos, so the length becomes 0 and the name is refused below.
  const std::size_t last = name.find_last_not_of(' ');
  name.resize(last == std::string::npos ? 0 : last + 1);
  for (char& c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || code < 32 || code == 127) c = '_';
  }
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace wex
