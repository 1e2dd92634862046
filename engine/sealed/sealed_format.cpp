/*
 * Converts between a header's raw bytes and its fields, and decides which key parameters a reader
 * accepts. Reading copies the fields out without judging them, so a caller checks the magic and
 * AcceptedParameters itself before it derives a key. The assertions tie the written-out offsets
 * and sizes to libsodium and to each other.
 */
#include "engine/sealed/sealed_format.h"

#include <sodium.h>

#include <algorithm>

#include "engine/container.h"

namespace wex {

// libsodium reads the salt and writes the stream's header with no length passed, so a mismatch
// here would run past the arrays.
static_assert(kSaltSize == crypto_pwhash_argon2id_SALTBYTES);
static_assert(kStreamHeaderSize == crypto_secretstream_xchacha20poly1305_HEADERBYTES);
static_assert(kSealOverhead == crypto_secretstream_xchacha20poly1305_ABYTES);
static_assert(kSealedKeySize == crypto_secretstream_xchacha20poly1305_KEYBYTES);
static_assert(kSealedKeySize == crypto_kdf_KEYBYTES);
static_assert(kHeaderTagSize >= crypto_generichash_BYTES_MIN &&
              kHeaderTagSize <= crypto_generichash_BYTES_MAX);
static_assert(kSealedChunkSize == std::size_t{1} << kSealedChunkLog2);
static_assert(kSaltOffset == kSealedPlaceholderOffset + kSealedPlaceholderSize);
static_assert(kSealedPlaceholderOffset == kStoredNameOffset &&
              kSealedPlaceholderSize == kStoredNameSize);
static_assert(kParametersOffset == kSaltOffset + kSaltSize);
static_assert(kStreamHeaderOffset == kParametersOffset + kParametersSize);
static_assert(kHeaderTagOffset == kStreamHeaderOffset + kStreamHeaderSize);
static_assert(kSealedHeaderSize == kHeaderTagOffset + kHeaderTagSize);
static_assert(KeyMemoryBytes(kLeastKeyCost) >= crypto_pwhash_argon2id_MEMLIMIT_MIN);
static_assert(kLeastKeyCost.Passes >= crypto_pwhash_argon2id_OPSLIMIT_MIN);

// Suite, lanes and chunk size come from the member defaults: a cost of {18, 3} becomes the bytes
// 1, 0, 18, 3, 1, 16.
SealedParameters ParametersFor(SealedKeyCost cost) {
  SealedParameters parameters;
  parameters.MemoryLog2KiB = cost.MemoryLog2KiB;
  parameters.Passes = cost.Passes;
  return parameters;
}

// Both cost fields are bounded because they come from the container and set the derivation's
// memory and time: 18 and 3 pass, while a memory field of 21 would ask for 2 GiB and is refused.
bool AcceptedParameters(const SealedParameters& p) {
  return p.Suite == kSealedSuite && p.Flags == 0 && p.Lanes == 1 &&
         p.ChunkLog2 == kSealedChunkLog2 && p.MemoryLog2KiB >= kLeastKeyCost.MemoryLog2KiB &&
         p.MemoryLog2KiB <= kGreatestKeyCost.MemoryLog2KiB && p.Passes >= kLeastKeyCost.Passes &&
         p.Passes <= kGreatestKeyCost.Passes;
}

SealedHeaderFields ReadSealedHeader(const SealedHeader& header) {
  SealedHeaderFields fields;
  fields.MagicMatches = std::equal(kContainerMagic.begin(), kContainerMagic.end(),
                                   header.begin() + kMagicOffset);
  const uint8_t* p = header.data() + kParametersOffset;
  // The order must match the array in WriteHeaderPrefix, byte 33 to byte 38.
  fields.Parameters = {p[0], p[1], p[2], p[3], p[4], p[5]};
  std::copy_n(header.begin() + kSaltOffset, kSaltSize, fields.SaltBytes.begin());
  return fields;
}

void WriteHeaderPrefix(SealedHeader& header, const Salt& salt, SealedKeyCost cost) {
  // Zeroing first leaves bytes 39 to 94 at 0 until the sealer fills in the stream's header and the
  // tag.
  header.fill(0);
  header[kEnvironmentByteOffset] = kSealedEnvironmentByte;
  std::copy(kContainerMagic.begin(), kContainerMagic.end(), header.begin() + kMagicOffset);
  header[kModeByteOffset] = kSealedModeByte;
  std::fill_n(header.begin() + kSealedPlaceholderOffset, kSealedPlaceholderSize, ' ');
  std::copy(salt.begin(), salt.end(), header.begin() + kSaltOffset);
  const SealedParameters p = ParametersFor(cost);
  const uint8_t fields[kParametersSize] = {p.Suite,  p.Flags, p.MemoryLog2KiB,
                                           p.Passes, p.Lanes, p.ChunkLog2};
  std::copy(std::begin(fields), std::end(fields), header.begin() + kParametersOffset);
}

}  // namespace wex
