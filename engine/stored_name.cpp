#include "engine/stored_name.h"

#include "platform/text/dos_path.h"

namespace wex {

std::string MakeStoredName(std::string_view originalPath) {
  const DosPathParts parts = SplitDosPath(originalPath);
  std::string stored = parts.Name + parts.Extension;
  stored.resize(kStoredNameSize, ' ');
  return stored;
}

namespace {

// "/", the control characters below 32 and DEL become "_"; a name that would leave the
// directory or name nothing gives none.
std::optional<std::string> OneFileName(std::string name) {
  for (char& c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || code < 32 || code == 127) c = '_';
  }
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

}  // namespace

std::optional<std::string> StoredNameToFileName(std::string_view stored) {
  std::string name(stored.substr(0, kStoredNameSize));
  const std::size_t last = name.find_last_not_of(' ');
  name.resize(last == std::string::npos ? 0 : last + 1);
  return OneFileName(std::move(name));
}

std::string SealedStoredName(std::string_view originalPath) {
  const std::size_t slash = originalPath.rfind('/');
  return std::string(slash == std::string_view::npos ? originalPath
                                                     : originalPath.substr(slash + 1));
}

std::optional<std::string> SealedNameToFileName(std::string_view stored) {
  return OneFileName(std::string(stored));
}

}  // namespace wex
