#pragma once
// The container layout: 17 plain bytes (environment byte, magic "Wex", mode byte, stored
// name), then, enciphered, two check bytes (normal mode only), the body and the 4-byte
// checksum (normal mode only), least significant byte first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/stored_name.h"

namespace wex {

inline constexpr std::size_t kEnvironmentByteOffset = 0;
inline constexpr std::size_t kMagicOffset = 1;
inline constexpr std::size_t kModeByteOffset = 4;
inline constexpr std::size_t kStoredNameOffset = 5;
inline constexpr std::size_t kPlainHeaderSize = kStoredNameOffset + kStoredNameSize;  // 17
inline constexpr std::size_t kCheckBytesSize = 2;
inline constexpr std::size_t kChecksumSize = 4;

inline constexpr std::array<uint8_t, 3> kContainerMagic = {'W', 'e', 'x'};
inline constexpr uint8_t kHighSecurityMode = 1;
inline constexpr uint8_t kNormalMode = 0;

// Bytes besides the body: 23 in normal mode, 17 in high security mode.
constexpr int64_t ContainerOverhead(bool highSecurity) {
  return highSecurity ? int64_t{kPlainHeaderSize}
                      : int64_t{kPlainHeaderSize + kCheckBytesSize + kChecksumSize};
}
constexpr int64_t ContainerSize(int64_t originalSize, bool highSecurity) {
  return originalSize + ContainerOverhead(highSecurity);
}
// Negative when the container is shorter than its fixed parts.
constexpr int64_t BodyLength(int64_t containerSize, bool highSecurity) {
  return containerSize - ContainerOverhead(highSecurity);
}

using PlainHeader = std::array<uint8_t, kPlainHeaderSize>;

// The 17 plain bytes of a new container.
PlainHeader MakePlainHeader(uint8_t environmentByte, bool highSecurity,
                            std::string_view originalPath);

// What a reader finds in the 17 plain bytes of a file.
struct PlainHeaderFindings {
  uint8_t EnvironmentByte = 0;
  bool EnvironmentMatches = false;  // the whole byte equals the reader's own
  bool MagicMatches = false;        // all three bytes are "Wex"
  bool HighSecurity = false;        // mode byte exactly 1; every other value is normal mode
  std::string StoredName;           // the 12 bytes, blanks included
};

PlainHeaderFindings ClassifyPlainHeader(const PlainHeader& header, uint8_t currentEnvironmentByte);

}  // namespace wex
