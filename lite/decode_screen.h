#pragma once
// DecodeScreen: the text edition's decode run. Asks for the password, reads the container
// EncryptedName with its warnings, restores the body into the container's directory under
// the stored name (DecryptedName) and reports what the checks found.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/cipher_state.h"
#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/keystream_block.h"
#include "engine/sealed/sealed_format.h"
#include "engine/stored_name.h"
#include "lite/buffered_file.h"
#include "lite/decode_sealed.h"
#include "lite/lite_session.h"
#include "lite/password_prompt.h"
#include "lite/progress_tick.h"
#include "lite/run_report.h"

namespace wex {

// What a decode run found, as the result code of its report: 1 the checksum, 2 the
// password.
inline constexpr int kDecodeChecksumWrong = 1;
inline constexpr int kDecodePasswordWrong = 2;

// The screen up to the password.
void DrawDecodeScreen(Crt& crt, const JobSettings& settings);
// "Decoding ... " at (15, 15).
void ShowDecoding(Crt& crt);
// The two warnings; true when the user goes on (c), false on abort (a). Both clear rows 19
// to 24 afterwards.
bool EnvironmentWarning(Crt& crt, uint8_t containerByte, uint8_t ownByte);
bool MagicWarning(Crt& crt);
// The output name: the stored name without its padding as a file of the container's
// directory; refused when it names no file there or does not fit the longest name kept.
StoredNamePath DecodedName(std::string_view encryptedName, std::string_view storedName);
// Two line ends, the line of the result code, "Press a key to continue." and the key.
void ShowDecodeResult(Crt& crt, int resultCode);

// Steps 4 to 17 of the run. Returns the result code, or nullopt when the run ended early
// (`failure` then holds what to report, empty after an abort at a warning).
template <class R>
std::optional<int> DecodeContainer(LiteSession& session, CipherState<R>& cipher,
                                   std::string& failure) {
  JobSettings& s = session.settings;
  Crt& crt = session.crt;
  int error = 0;
  std::unique_ptr<ReadableFile> container = session.system.OpenExisting(s.EncryptedName, error);
  const std::optional<int64_t> size = container ? container->Size() : std::nullopt;
  if (!size || *size == 0) {
    if (container) container->Close();
    failure = WithReason(kInputOpenError, error);
    return std::nullopt;
  }
  BufferedReader reader(*container);
  const auto end = [&](std::string_view text) -> std::optional<int> {
    container->Close();
    failure = std::string(text);
    return std::nullopt;
  };

  PlainHeader header{};
  header[kEnvironmentByteOffset] = reader.Next();
  if (reader.Failed()) return end(kDecodeReadError);
  // A sealed container is told by its first byte; its bytes owe nothing to the arithmetic.
  if (header[kEnvironmentByteOffset] == kSealedEnvironmentByte)
    return DecodeSealedContainer(session, *container, reader, failure);
  session.progress.Row = kDecodeProgressRow;
  if (header[kEnvironmentByteOffset] != session.edition.EnvironmentByte &&
      !EnvironmentWarning(crt, header[kEnvironmentByteOffset], session.edition.EnvironmentByte))
    return end({});
  for (std::size_t i = kMagicOffset; i < kModeByteOffset; ++i) header[i] = reader.Next();
  for (std::size_t i = kModeByteOffset; i < kPlainHeaderSize; ++i) header[i] = reader.Next();
  if (reader.Failed()) return end(kDecodeReadError);
  const PlainHeaderFindings found = ClassifyPlainHeader(header, session.edition.EnvironmentByte);
  if (!found.MagicMatches && !MagicWarning(crt)) return end({});
  s.HighSecurity = found.HighSecurity;

  const StoredNamePath outputName = DecodedName(s.EncryptedName, found.StoredName);
  s.DecryptedName = outputName.Fault == StoredNameFault::kNone ? outputName.Path : std::string();
  if (outputName.Fault == StoredNameFault::kTooLong) return end(kDestinationNameTooLong);
  if (outputName.Fault != StoredNameFault::kNone) return end(kDestinationOpenError);
  // Writing the output would replace the container being read.
  if (session.system.SameFile(s.DecryptedName, s.EncryptedName)) return end(kDecodeSameFile);

  // The check bytes tell a wrong password before any output is needed: then nothing is
  // created, and an existing file of the output's name stays as it was.
  std::array<uint8_t, kCheckBytesSize> stored{};
  if (!s.HighSecurity)
    for (uint8_t& b : stored) b = reader.Next();
  const std::optional<CheckBytes> expected = StartContainerCipher(cipher, s.HighSecurity);
  const bool passwordWrong =
      expected && (stored[0] != expected->First || stored[1] != expected->Second);
  BlankPassword(s.Password);
  BlankWorkingPassword(cipher);
  if (reader.Failed()) return end(kDecodeReadError);
  if (passwordWrong) {
    container->Close();
    // The activity indicator goes on as if the one body byte had been decoded.
    ProgressTicks(crt, session.progress, 1);
    return kDecodePasswordWrong;
  }

  // The output appears under its name only once it is complete, and replaces only the file
  // that was there now.
  const std::optional<FileIdentity> replaceable = session.system.IdentifyEntry(s.DecryptedName);
  std::unique_ptr<WritableFile> output = session.system.Create(s.DecryptedName, error);
  if (!output) return end(WithReason(kDestinationOpenError, error));
  BufferedWriter writer(*output);
  const auto stop = [&](std::string_view text) {
    writer.Abandon();
    return end(text);
  };

  int result = 0;
  const int64_t bodyLength = BodyLength(*size, s.HighSecurity);
  // The body block by block, as in the encode run; past the end of a short container the
  // reader's zeros are taken one at a time.
  uint32_t sum = 0;
  for (int64_t remaining = bodyLength; remaining > 0;) {
    std::span<const uint8_t> in = reader.Waiting();
    if (reader.Failed()) return stop(kDecodeReadError);
    if (writer.Failed()) return stop(kDecodeWriteError);
    static constexpr uint8_t kPastEnd[1] = {0};
    const bool pastEnd = in.empty();  // the reader has noted it
    if (pastEnd) in = kPastEnd;
    const std::span<uint8_t> out = writer.Space();
    const std::size_t n =
        std::min({in.size(), out.size(), std::size_t(std::min(remaining, int64_t(kLiteBlockSize)))});
    sum = DecodeBlock(cipher, in.first(n), out.data(), sum);
    if (!pastEnd) reader.Take(n);
    writer.Queue(n);
    remaining -= int64_t(n);
    ProgressTicks(crt, session.progress, int64_t(n));
  }
  if (!s.HighSecurity) {
    std::array<uint8_t, kChecksumSize> bytes{};
    for (uint8_t& b : bytes) b = reader.Next();
    if (DecodeChecksum(cipher, bytes) != sum) result |= kDecodeChecksumWrong;
  }
  if (reader.Failed()) return stop(kDecodeReadError);
  // A container shorter than its fixed parts: the bytes past its end were never written by
  // an encode run, whatever the checks made of them.
  if (reader.PastEnd()) result |= kDecodeChecksumWrong;

  container->Close();
  // A decoded file that fails its checks is kept, as this edition always has.
  failure = FinishFailure(writer.Finish(replaceable.has_value(), replaceable), kDecodeNameTaken,
                          kDecodeWriteError);
  if (failure.empty()) return result;
  return std::nullopt;
}

template <class R>
void DecodeScreen(LiteSession& session, CipherState<R>& cipher,
                  KeySetupFunction<R> setupKey = &StandardKeySetup<R>) {
  Crt& crt = session.crt;
  DrawDecodeScreen(crt, session.settings);
  if (!PasswordPrompt(session, cipher, setupKey)) return;
  ShowDecoding(crt);
  std::string failure;
  const std::optional<int> result = DecodeContainer(session, cipher, failure);
  if (result) ShowDecodeResult(crt, *result);
  else if (!failure.empty()) ReportRunFailure(crt, failure);
}

}  // namespace wex
