/*
 * Writes a sealed container front to back: header, name message, then the body in chunks, through
 * the file pair that EncodeFiles opens. Once Open has succeeded, each exit passes through Stop or
 * Finish, so the original is closed on all of them.
 */
#include "lite/encode_sealed.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/sealed/sealed_chunks.h"
#include "engine/sealed/sealed_keys.h"
#include "engine/stored_name.h"
#include "lite/buffered_file.h"
#include "lite/encode_files.h"
#include "lite/password_prompt.h"
#include "lite/progress_tick.h"
#include "lite/run_report.h"

namespace wex {

std::string EncodeSealedContainer(LiteSession& session) {
  JobSettings& s = session.settings;
  EncodeFiles files;
  if (std::string failure = files.Open(session); !failure.empty()) return failure;
  BufferedReader& reader = files.Reader();
  BufferedWriter& writer = files.Writer();

  // In this format high security only selects the key cost; the decode run confirms the password
  // in either case.
  const SealedKeyCost cost = s.HighSecurity ? session.keyCosts.HighSecurity : session.keyCosts.Normal;
  const Salt salt = NewSalt();
  SealedKeys keys;
  SealedHeader header{};
  std::array<uint8_t, kNameMessageSize> nameMessage{};
  SealedSealer sealer;
  // Start runs only if Derive gave 0, and it fills header and nameMessage, so neither may be
  // written before this succeeds.
  const bool keyed = keys.Derive(s.Password, salt, cost) == 0 &&
                     sealer.Start(keys, salt, cost, SealedStoredName(s.OriginalName), header,
                                  nameMessage);
  BlankPassword(s.Password);
  if (!keyed) return files.Stop(kKeyMemoryError);
  writer.PutAll(header);
  writer.PutAll(nameMessage);

  session.progress = ProgressCounters{};
  session.progress.Row = kEncodeProgressRow;
  SealedChunkBuffers buffers;
  SealChunks(
      sealer, buffers, [&](std::span<uint8_t> into) { return reader.ReadInto(into); },
      [&](std::span<const uint8_t> sealed) {
        writer.PutAll(sealed);
        // Progress counts plain bytes, as in decoding: a chunk of n plain bytes arrives here as n
        // + kSealOverhead.
        ProgressTicks(session.crt, session.progress, int64_t(sealed.size() - kSealOverhead));
      },
      [&] { return reader.Failed() || writer.Failed(); });
  if (reader.Failed()) return files.Stop(kEncodeReadError);
  if (writer.Failed()) return files.Stop(kEncodeWriteError);

  return files.Finish();
}

}  // namespace wex
