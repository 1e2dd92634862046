#pragma once
// EncodeScreen: the text edition's encode run. Asks for the password and the mode, then
// writes the container of OriginalName into EncryptedName: the plain header, the header
// rounds with the check bytes (normal mode), the enciphered body and the enciphered checksum
// (normal mode). Ends without a message; failures are reported on one line.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/cipher_state.h"
#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/keystream_block.h"
#include "lite/buffered_file.h"
#include "lite/encode_files.h"
#include "lite/encode_sealed.h"
#include "lite/lite_session.h"
#include "lite/password_prompt.h"
#include "lite/progress_tick.h"
#include "lite/run_report.h"

namespace wex {

// The screen up to the password: what is encoded into what.
void DrawEncodeScreen(Crt& crt, const JobSettings& settings);
// "Sealed container (y/n) ? " at column 15 of the cursor's row; true for y.
bool AskSealed(Crt& crt);
// "High security mode (y/n) ? " at column 15 of the cursor's row; true for y.
bool AskHighSecurity(Crt& crt);
// "Encoding ..." at (15, 16), below the two questions.
void ShowEncoding(Crt& crt);

// Steps 5 to 11 of the run: the files, the header, the body and the checksum. Returns the
// failure to report, or an empty text.
template <class R>
std::string EncodeContainer(LiteSession& session, CipherState<R>& cipher) {
  JobSettings& s = session.settings;
  EncodeFiles files;
  if (std::string failure = files.Open(session); !failure.empty()) return failure;
  BufferedReader& reader = files.Reader();
  BufferedWriter& writer = files.Writer();

  for (const uint8_t b : MakePlainHeader(session.edition.EnvironmentByte, s.HighSecurity,
                                         s.OriginalName))
    writer.Put(b);
  if (const std::optional<CheckBytes> check = StartContainerCipher(cipher, s.HighSecurity)) {
    writer.Put(check->First);
    writer.Put(check->Second);
  }
  BlankPassword(s.Password);
  BlankWorkingPassword(cipher);

  session.progress = ProgressCounters{};
  session.progress.Row = kEncodeProgressRow;
  const std::optional<int64_t> size = files.Original().Size();
  if (!size) return files.Stop(kEncodeReadError);
  // The body block by block: no call inside the inner loop, so that the generator stays in
  // a register (keystream_block.h); the progress steps follow each block.
  uint32_t sum = 0;
  for (int64_t remaining = *size; remaining > 0;) {
    const std::span<const uint8_t> in = reader.Waiting();
    // A short original (it shrank, or the read failed) is a failed read.
    if (in.empty()) return files.Stop(kEncodeReadError);
    if (writer.Failed()) return files.Stop(kEncodeWriteError);
    const std::span<uint8_t> out = writer.Space();
    const std::size_t n =
        std::min({in.size(), out.size(), std::size_t(std::min(remaining, int64_t(kLiteBlockSize)))});
    sum = EncodeBlock(cipher, in.first(n), out.data(), sum);
    reader.Take(n);
    writer.Queue(n);
    remaining -= int64_t(n);
    ProgressTicks(session.crt, session.progress, int64_t(n));
  }
  if (!s.HighSecurity)
    for (const uint8_t b : EncodeChecksum(cipher, sum)) writer.Put(b);

  return files.Finish();
}

template <class R>
void EncodeScreen(LiteSession& session, CipherState<R>& cipher,
                  KeySetupFunction<R> setupKey = &StandardKeySetup<R>) {
  Crt& crt = session.crt;
  DrawEncodeScreen(crt, session.settings);
  if (!PasswordPrompt(session, cipher, setupKey)) return;
  const bool sealed = AskSealed(crt);
  session.settings.Format = sealed ? ContainerFormat::kSealed : ContainerFormat::kWexil21;
  session.settings.HighSecurity = AskHighSecurity(crt);
  ShowEncoding(crt);
  const std::string failure =
      sealed ? EncodeSealedContainer(session) : EncodeContainer(session, cipher);
  if (!failure.empty()) ReportRunFailure(crt, failure);
}

}  // namespace wex
