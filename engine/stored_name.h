#pragma once
// The original's name stored in a container: the 12 characters a Wexil 2.1 container holds,
// written from the original's path, or the whole file name a sealed one holds; and the rule by which a reader turns a stored name back
// into the file it decodes to, in the container's directory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

inline constexpr std::size_t kStoredNameSize = 12;

// The final component of `originalPath`: its name part cut to 8 characters, then its
// extension part (from the first dot, dot included) cut to 4, blank padded to 12.
std::string MakeStoredName(std::string_view originalPath);

// A name that came from outside as one file name: "/", the control characters below 32
// and DEL (127) replaced by "_". A name that would leave the directory or name nothing
// ("", ".", "..") gives no name.
std::optional<std::string> SanitisedFileName(std::string_view name);

// The 12 stored bytes of a Wexil 2.1 container without their trailing blank padding.
std::string_view UnpaddedStoredName(std::string_view stored);

enum class StoredNameFault {
  kNone,
  kNamesNothing,  // the stored name names no file of the directory
  kTooLong,       // the directory and the name together are longer than a name may be
};

struct StoredNamePath {
  StoredNameFault Fault = StoredNameFault::kNone;
  // The file to decode to; with a fault, what the name would have been, for a message.
  std::string Path;
};

// The file that the stored name `name` (without any padding) names in the container's
// directory `directory` ("" or ending in "/"), sanitised as above: always a file there,
// never a stream or an option; in the current directory a name that begins with "-" gets
// "./" before it, so that "-" is the file named "-". A path longer than `maxLength` is
// refused, never cut.
StoredNamePath StoredNameInDirectory(std::string_view directory, std::string_view name,
                                     std::size_t maxLength);

// The stored name of a sealed container: the final component of the original's path,
// whole (at most 255 characters, as a file name is).
std::string SealedStoredName(std::string_view originalPath);

}  // namespace wex
