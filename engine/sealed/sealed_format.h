#pragma once
// The sealed container, version 3.0. A plain header of 95 bytes, laid out so that a reader
// of version 2.1 sees another version; a key derived with Argon2id from the password and the
// header's salt; then an authenticated stream: the stored name, and the body in chunks of
// 64 KiB, the last (possibly empty) one marked final. The layout is written out byte by byte
// in sealed_format.md beside this file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace wex {

// Version 3.0 under the environment-byte rule: (3 * 8 + 0) * 4 + 3. The same in every
// program: no real arithmetic enters a sealed container.
inline constexpr uint8_t kSealedEnvironmentByte = 0x63;
inline constexpr uint8_t kSealedModeByte = 2;  // neither mode of version 2.1

inline constexpr std::size_t kSealedPlaceholderOffset = 5;
inline constexpr std::size_t kSealedPlaceholderSize = 12;  // blanks: never the real name
inline constexpr std::size_t kSaltOffset = 17;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kParametersOffset = 33;
inline constexpr std::size_t kParametersSize = 6;
inline constexpr std::size_t kStreamHeaderOffset = 39;
inline constexpr std::size_t kStreamHeaderSize = 24;
inline constexpr std::size_t kHeaderTagOffset = 63;
inline constexpr std::size_t kHeaderTagSize = 32;
inline constexpr std::size_t kSealedHeaderSize = 95;

// Each message of the stream carries 17 bytes besides its own: its tag byte and its
// authenticator.
inline constexpr std::size_t kSealOverhead = 17;
// The first message: a length byte and the stored name, padded to 255 bytes.
inline constexpr std::size_t kMaxSealedNameLength = 255;
inline constexpr std::size_t kNameRecordSize = 1 + kMaxSealedNameLength;
inline constexpr std::size_t kNameMessageSize = kNameRecordSize + kSealOverhead;
inline constexpr std::size_t kSealedChunkSize = 65536;
inline constexpr std::size_t kSealedChunkLog2 = 16;
inline constexpr std::size_t kSealedChunkMessageSize = kSealedChunkSize + kSealOverhead;

inline constexpr std::size_t kSealedKeySize = 32;

// Argon2id version 1.3 for the key, keyed BLAKE2b for the header tag, XChaCha20-Poly1305
// for the stream.
inline constexpr uint8_t kSealedSuite = 1;

using SealedHeader = std::array<uint8_t, kSealedHeaderSize>;
using Salt = std::array<uint8_t, kSaltSize>;

// The key's cost: its memory as a power of two in KiB, and its passes over that memory.
struct SealedKeyCost {
  uint8_t MemoryLog2KiB = 0;
  uint8_t Passes = 0;
  friend bool operator==(const SealedKeyCost&, const SealedKeyCost&) = default;
};
inline constexpr SealedKeyCost kDefaultKeyCost{18, 3};       // 256 MiB, 3 passes
inline constexpr SealedKeyCost kHighSecurityKeyCost{20, 4};  // 1 GiB, 4 passes
// The accepted range: 8 MiB to 1 GiB, 1 to 10 passes.
inline constexpr SealedKeyCost kLeastKeyCost{13, 1};
inline constexpr SealedKeyCost kGreatestKeyCost{20, 10};

// The key costs of new containers, in normal and in high security mode. The programs keep
// these; tests seal at the least cost through them.
struct SealedKeyCosts {
  SealedKeyCost Normal = kDefaultKeyCost;
  SealedKeyCost HighSecurity = kHighSecurityKeyCost;
};

constexpr uint64_t KeyMemoryBytes(SealedKeyCost cost) {
  return uint64_t{1024} << cost.MemoryLog2KiB;
}

// Bytes 33 to 38 of the header.
struct SealedParameters {
  uint8_t Suite = kSealedSuite;
  uint8_t Flags = 0;
  uint8_t MemoryLog2KiB = 0;
  uint8_t Passes = 0;
  uint8_t Lanes = 1;
  uint8_t ChunkLog2 = kSealedChunkLog2;
  SealedKeyCost Cost() const { return {MemoryLog2KiB, Passes}; }
};

SealedParameters ParametersFor(SealedKeyCost cost);

// True when a reader may derive a key for these parameters: the one suite, no flags, one
// lane, chunks of 64 KiB, and a cost within the accepted range. Nothing is allocated before.
bool AcceptedParameters(const SealedParameters& parameters);

// The fields of a header as they stand; nothing in them is trusted before the tag checks.
struct SealedHeaderFields {
  bool MagicMatches = false;
  SealedParameters Parameters;
  Salt SaltBytes{};
};
SealedHeaderFields ReadSealedHeader(const SealedHeader& header);

// The first 63 bytes of a new header: everything but the stream's header and the tag.
void WriteHeaderPrefix(SealedHeader& header, const Salt& salt, SealedKeyCost cost);

// The container's size for an original of `plainSize` bytes.
constexpr uint64_t SealedContainerSize(uint64_t plainSize) {
  const uint64_t chunks = plainSize / kSealedChunkSize + 1;
  return kSealedHeaderSize + kNameMessageSize + chunks * kSealOverhead + plainSize;
}

}  // namespace wex
