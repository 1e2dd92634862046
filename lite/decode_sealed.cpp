/*
 * Restores a sealed container in stages, each needing the one before: header, keys, stored name,
 * output path, chunks. The caller's reader already stands behind the first byte and is read
 * strictly forward. Early exits go through two lambdas that both close the container: end reports
 * a failure text, found gives a result code. The password stays in the session settings until the
 * keys are derived, and DecryptedName is filled there once the output path is accepted.
 */
#include "lite/decode_sealed.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/sealed/sealed_chunks.h"
#include "engine/sealed/sealed_keys.h"
#include "engine/stored_name.h"
#include "lite/decode_screen.h"
#include "lite/password_prompt.h"
#include "lite/progress_tick.h"
#include "lite/run_report.h"
#include "platform/text/dos_path.h"

namespace wex {

std::optional<int> DecodeSealedContainer(LiteSession& session, ReadableFile& container,
                                         BufferedReader& reader, std::string& failure) {
  JobSettings& s = session.settings;
  const auto end = [&](std::string_view text) -> std::optional<int> {
    container.Close();
    failure = std::string(text);
    return std::nullopt;
  };
  // Unlike end, this leaves failure untouched: the run counts as completed with a finding, which
  // DecodeScreen shows through ShowDecodeResult.
  const auto found = [&](int result) -> std::optional<int> {
    container.Close();
    return result;
  };

  SealedHeader header{};
  header[0] = kSealedEnvironmentByte;
  // The 1 stands for the first byte, which the caller consumed and the line above puts back. The
  // total is thus comparable with kSealedHeaderSize.
  const std::size_t got = 1 + reader.ReadInto(std::span<uint8_t>(header).subspan(1));
  if (reader.Failed()) return end(kDecodeReadError);
  const SealedHeaderFields fields = ReadSealedHeader(header);
  if (!fields.MagicMatches && !MagicWarning(session.crt)) return end({});
  s.HighSecurity = false;  // a sealed container always confirms its password
  s.DecryptedName.clear();  // named only once the stored name has opened
  session.progress.Row = kDecodeProgressRow;
  // Tested after the magic, so a short foreign file draws the warning first; if the user goes on,
  // it ends here as a wrong password.
  if (got < kSealedHeaderSize) return found(kDecodePasswordWrong);
  if (!AcceptedParameters(fields.Parameters)) return end(kSealedRefused);

  SealedKeys keys;
  const bool keyed = keys.Derive(s.Password, fields.SaltBytes, fields.Parameters.Cost()) == 0;
  BlankPassword(s.Password);
  if (!keyed) return end(kKeyMemoryError);
  SealedOpener opener;
  if (!opener.Start(keys, header)) return found(kDecodePasswordWrong);

  std::array<uint8_t, kNameMessageSize> nameMessage{};
  // A name message cut short is never passed to the opener; it gives nullopt, just like one that
  // does not open.
  const std::optional<std::string> storedName =
      reader.ReadInto(nameMessage) == kNameMessageSize ? opener.OpenName(nameMessage)
                                                       : std::nullopt;
  // Must come before the test of storedName, since a failed read also leaves that empty and would
  // be reported as an altered container.
  if (reader.Failed()) return end(kDecodeReadError);
  // The keys have already been accepted by Start, so a name that fails here is put down to altered
  // data and not to the password.
  if (!storedName) return found(kDecodeChecksumWrong);
  const StoredNamePath outputName = StoredNameInDirectory(
      SplitDosPath(s.EncryptedName).Directory, *storedName, kLiteNameLength);
  if (outputName.Fault == StoredNameFault::kTooLong) return end(kDestinationNameTooLong);
  if (outputName.Fault != StoredNameFault::kNone) return end(kDestinationOpenError);
  s.DecryptedName = outputName.Path;
  // Writing the output would replace the container being read.
  if (session.system.SameFile(s.DecryptedName, s.EncryptedName)) return end(kDecodeSameFile);

  // The output appears under its name only once it is complete and authenticated, and
  // replaces only the file that was there now.
  const std::optional<FileIdentity> replaceable = session.system.IdentifyEntry(s.DecryptedName);
  int error = 0;
  std::unique_ptr<WritableFile> output = session.system.Create(s.DecryptedName, error);
  if (!output) return end(WithReason(kDestinationOpenError, error));
  BufferedWriter writer(*output);
  SealedChunkBuffers buffers;
  // Plain bytes go to the writer chunk by chunk, before the end of the body is known to be intact.
  // That is why the exits below abandon the writer before they return.
  const OpenedBody body = OpenChunks(
      opener, buffers, [&](std::span<uint8_t> into) { return reader.ReadInto(into); },
      [&](std::span<const uint8_t> plain) {
        writer.PutAll(plain);
        ProgressTicks(session.crt, session.progress, int64_t(plain.size()));
      },
      [&] { return reader.Failed() || writer.Failed(); });
  // File errors are tested before the body's verdict, because they also stop the chunks early and
  // would pass for alteration.
  if (reader.Failed() || writer.Failed()) {
    writer.Abandon();
    return end(reader.Failed() ? kDecodeReadError : kDecodeWriteError);
  }
  if (body != OpenedBody::kIntact) {
    writer.Abandon();
    return found(kDecodeChecksumWrong);
  }
  container.Close();
  failure = FinishFailure(writer.Finish(replaceable.has_value(), replaceable), kDecodeNameTaken,
                          kDecodeWriteError);
  if (failure.empty()) return 0;
  return std::nullopt;
}

}  // namespace wex
