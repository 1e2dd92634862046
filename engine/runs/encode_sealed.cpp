/*
 * Derives the keys, seals the header and stored name, then streams the source through the sealer
 * chunk by chunk. The header step must succeed first, because it starts the same sealer that the
 * body step goes on using.
 */
#include "engine/runs/encode_sealed.h"

#include <array>

#include "engine/runs/advance_progress.h"
#include "engine/runs/sealed_key_step.h"
#include "engine/sealed/sealed_chunks.h"
#include "engine/sealed/sealed_keys.h"

namespace wex {

bool WriteSealedHeader(RunContext& c, std::string_view storedName, ByteWriter& writer,
                       SealedSealer& sealer) {
  const SealedKeyCost cost = c.Settings.HighSecurity ? c.KeyCosts.HighSecurity : c.KeyCosts.Normal;
  const Salt salt = NewSalt();
  SealedKeys keys;
  if (!DeriveKeysShown(c, salt, cost, keys)) return false;
  SealedHeader header{};
  std::array<uint8_t, kNameMessageSize> nameMessage{};
  // A false from Start also returns before the first write, so the writer is untouched.
  if (!sealer.Start(keys, salt, cost, storedName, header, nameMessage)) return false;
  writer.WriteFrom(header);
  writer.WriteFrom(nameMessage);
  return true;
}

void WriteSealedBody(RunContext& c, ByteReader& reader, ByteWriter& writer,
                     SealedSealer& sealer) {
  SealedChunkBuffers buffers;
  int64_t done = 0;
  SealChunks(
      sealer, buffers,
      [&](std::span<uint8_t> into) {
        const std::size_t n = reader.ReadInto(into);
        done += int64_t(n);
        return n;
      },
      [&](std::span<const uint8_t> sealed) {
        writer.WriteFrom(sealed);
        // The bar follows source bytes read, not the sealed bytes written.
        c.Counters.ByteCounter = done;
        AdvanceProgress(c.Counters, c.Settings, c.Shell);
      },
      [&] { return c.Settings.Aborted; });
}

}  // namespace wex
