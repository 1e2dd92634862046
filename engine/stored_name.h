#pragma once
// The 12-character original name stored in a container: written from the original's path,
// and turned back into a single file name by a reader.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

inline constexpr std::size_t kStoredNameSize = 12;

// The final component of `originalPath`: its name part cut to 8 characters, then its
// extension part (from the first dot, dot included) cut to 4, blank padded to 12.
std::string MakeStoredName(std::string_view originalPath);

// The 12 stored bytes as a file name for the container's directory: the trailing blank
// padding removed, "/", the control characters below 32 and DEL (127) replaced by "_". A stored name that would
// leave the directory or name nothing ("", ".", "..") gives no name.
std::optional<std::string> StoredNameToFileName(std::string_view stored);

// The stored name of a sealed container: the final component of the original's path,
// whole (at most 255 characters, as a file name is).
std::string SealedStoredName(std::string_view originalPath);

// A sealed container's stored name as a file name for the container's directory, by the
// same rules; its blanks are its own.
std::optional<std::string> SealedNameToFileName(std::string_view stored);

}  // namespace wex
