#include "engine/runs/encode_file.h"

#include <optional>
#include <string>

#include "engine/container.h"
#include "engine/environment.h"
#include "engine/key_setup.h"
#include "engine/keystream.h"
#include "engine/runs/body_loop.h"
#include "engine/runs/byte_reader.h"
#include "engine/runs/byte_writer.h"
#include "engine/runs/io_failure.h"
#include "engine/body_cipher.h"
#include "engine/runs/run_messages.h"

namespace wex {

namespace {

inline constexpr uint8_t kEncodeBarColumn = 35;
inline constexpr uint8_t kBarRow = 14;

void ShowEncodeBox(RunShell& shell, std::string_view text) {
  shell.MessageBox(std::string(text), kEncodeBoxOptions);
}

// The body: every byte read, summed (normal mode), enciphered and written.
uint32_t EncodeBodyBytes(RunContext& c, ByteReader& reader, ByteWriter& writer,
                         bool highSecurity) {
  BodyCipher<Extended> cipher(c.Cipher);
  CipherState<Extended>& state = cipher.state();
  uint32_t plainSum = 0;
  RunBodyLoop(c.Counters, c.Settings, c.Shell, reader, writer, [&](uint8_t b) {
    if (!highSecurity) plainSum += b;
    return EncodeByte(state, b);
  });
  return plainSum;
}

}  // namespace

RunOutcome EncodeFile(RunContext& c) {
  JobSettings& settings = c.Settings;
  RunShell& shell = c.Shell;
  if (!settings.PasswordSet) {
    ShowEncodeBox(shell, kEncodeNoPasswordText);
    return RunOutcome::kRefused;
  }
  RestartKeystream(c.Cipher);

  ByteReader reader(c.Files, c.ReadBuffer, shell);
  if (reader.OpenForReading(settings.OriginalName) != 0) {
    shell.ReportOpenError(settings.OriginalName);
    return RunOutcome::kRefused;
  }
  if (c.Files.FindEntry(settings.EncryptedName)) {
    if (shell.ConfirmOverwrite(settings.EncryptedName) != RunShell::cmOK ||
        shell.CheckDistinctFiles(settings.OriginalName, settings.EncryptedName) == 1) {
      reader.Close();
      return RunOutcome::kRefused;
    }
  }
  ByteWriter writer(c.Files, c.WriteBuffer, shell);
  if (writer.OpenForWriting(settings.EncryptedName) != 0) {
    shell.ReportOpenError(settings.EncryptedName);
    reader.Close();
    return RunOutcome::kRefused;
  }
  c.Counters.ByteTotal = reader.IsStream() ? kStreamByteTotal : reader.FileSize();

  const bool highSecurity = settings.HighSecurity;
  // A stream has no name of its own: its stored name is blank.
  const std::string& storedFrom = reader.IsStream() ? std::string() : settings.OriginalName;
  for (const uint8_t b : MakePlainHeader(EnvironmentByte<Extended>(), highSecurity, storedFrom))
    writer.WriteNextByte(b);
  if (const std::optional<CheckBytes> check = RunHeaderRounds(c.Cipher, highSecurity)) {
    writer.WriteNextByte(check->First);
    writer.WriteNextByte(check->Second);
  }
  BlankWorkingPassword(c.Cipher);
  shell.BlankPasswordEntry();

  c.Counters.NextThreshold = 0;
  c.Counters.BarColumn = kEncodeBarColumn;
  c.Counters.BarRow = kBarRow;
  shell.InsertProgressWindow(ProgressWindow::kEncoding);

  const uint32_t plainSum = EncodeBodyBytes(c, reader, writer, highSecurity);
  if (!highSecurity) {
    for (const uint8_t b : EncodeLong(c.Cipher, static_cast<int32_t>(plainSum)))
      writer.WriteNextByte(b);
  }
  const bool aborted = settings.Aborted;
  reader.Close();
  // The original is erased only once its container is safely on the disk.
  writer.FlushAndClose(!aborted && settings.EraseSource);
  shell.DeleteProgressWindow(ProgressWindow::kEncoding);

  RunOutcome outcome;
  if (!aborted) {
    c.Eraser.EraseFile(settings.OriginalName);
    if (settings.CommandCount == 0) ShowEncodeBox(shell, kEncodingFinishedText);
    outcome = RunOutcome::kCompleted;
  } else {
    ShowEncodeBox(shell, kEncodingAbortedText);
    if (const int error = c.Files.DeleteFile(settings.EncryptedName); error != 0)
      EndOnIoFailure(shell, MakeIoFailure(IoOperation::kDelete, settings.EncryptedName, error));
    outcome = RunOutcome::kAborted;
  }
  settings.Aborted = false;
  return outcome;
}

}  // namespace wex
