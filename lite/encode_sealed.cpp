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
  if (std::string failure = OpenEncodeFiles(session, files); !failure.empty()) return failure;
  const std::unique_ptr<ReadableFile>& original = files.Original;
  const std::optional<FileIdentity>& replaceable = files.Replaceable;
  BufferedReader reader(*original);
  BufferedWriter writer(*files.Container);
  const auto stop = [&](std::string_view failure) {
    original->Close();
    writer.Abandon();
    return std::string(failure);
  };

  const SealedKeyCost cost = s.HighSecurity ? session.keyCosts.HighSecurity : session.keyCosts.Normal;
  const Salt salt = NewSalt();
  SealedKeys keys;
  SealedHeader header{};
  std::array<uint8_t, kNameMessageSize> nameMessage{};
  SealedSealer sealer;
  const bool keyed = keys.Derive(s.Password, salt, cost) == 0 &&
                     sealer.Start(keys, salt, cost, SealedStoredName(s.OriginalName), header,
                                  nameMessage);
  BlankPassword(s.Password);
  if (!keyed) return stop(kKeyMemoryError);
  writer.PutAll(header);
  writer.PutAll(nameMessage);

  session.progress = ProgressCounters{};
  session.progress.Row = kEncodeProgressRow;
  SealedChunkBuffers buffers;
  SealChunks(
      sealer, buffers, [&](std::span<uint8_t> into) { return reader.ReadInto(into); },
      [&](std::span<const uint8_t> sealed) {
        writer.PutAll(sealed);
        ProgressTicks(session.crt, session.progress, int64_t(sealed.size() - kSealOverhead));
      },
      [&] { return reader.Failed() || writer.Failed(); });
  if (reader.Failed()) return stop(kEncodeReadError);
  if (writer.Failed()) return stop(kEncodeWriteError);

  original->Close();
  return FinishFailure(writer.Finish(replaceable.has_value(), replaceable), kEncodeNameTaken,
                       kEncodeWriteError);
}

}  // namespace wex
