#pragma once
// The sealed container's stream, each side of it. The sealer writes a new container's header
// and seals its stored name and its chunks; the opener checks a container's header tag, then
// opens the name and the chunks, each authenticated before a byte of it is given out. The
// stream binds every chunk to its place: a chunk that was altered, moved, dropped or taken
// from another container does not open.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/sealed/locked_bytes.h"
#include "engine/sealed/sealed_format.h"
#include "engine/sealed/sealed_keys.h"

namespace wex {

using NameMessage = std::span<uint8_t, kNameMessageSize>;

class SealedSealer {
 public:
  // Starts a new container under `keys`, derived from `salt` at `cost`: fills in its header
  // and seals the stored name (at most kMaxSealedNameLength bytes) into `nameMessage`.
  // False when the locked memory could not be had.
  bool Start(const SealedKeys& keys, const Salt& salt, SealedKeyCost cost,
             std::string_view storedName, SealedHeader& header, NameMessage nameMessage);
  // Seals `plain` (at most kSealedChunkSize bytes) into `out`, which takes plain.size() +
  // kSealOverhead bytes. The last chunk of a container is `final`.
  void SealChunk(std::span<const uint8_t> plain, bool final, uint8_t* out);

 private:
  LockedBytes state_;
};

enum class ChunkFinding {
  kMore,    // a chunk that others follow
  kFinal,   // the last chunk: the end of the file must come right after it
  kFailed,  // altered, out of place, or not of this container
};

class SealedOpener {
 public:
  // True when the header's tag checks under `keys` (a wrong password and an altered header
  // look the same); the stream then starts.
  bool Start(const SealedKeys& keys, const SealedHeader& header);
  // The stored name, once its message opens; nullopt when it does not.
  std::optional<std::string> OpenName(std::span<const uint8_t, kNameMessageSize> message);
  // Opens one chunk as read (kSealOverhead to kSealedChunkMessageSize bytes) into `out`,
  // which takes sealed.size() - kSealOverhead bytes; `plainSize` tells how many it got.
  ChunkFinding OpenChunk(std::span<const uint8_t> sealed, uint8_t* out, std::size_t& plainSize);

 private:
  LockedBytes state_;
  SealedHeader header_{};
};

}  // namespace wex
