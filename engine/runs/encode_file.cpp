#include "engine/runs/encode_file.h"

#include <optional>
#include <string>

#include "engine/container.h"
#include "engine/environment.h"
#include "engine/key_setup.h"
#include "engine/keystream.h"
#include "engine/keystream_block.h"
#include "engine/runs/body_loop.h"
#include "engine/runs/byte_reader.h"
#include "engine/runs/byte_writer.h"
#include "engine/runs/encode_sealed.h"
#include "engine/runs/io_failure.h"
#include "engine/runs/run_messages.h"
#include "engine/sealed/sealed_stream.h"
#include "engine/stored_name.h"

namespace wex {

namespace {

inline constexpr uint8_t kEncodeBarColumn = 35;
inline constexpr uint8_t kBarRow = 14;

void ShowEncodeBox(RunShell& shell, std::string_view text) {
  shell.MessageBox(std::string(text), kEncodeBoxOptions);
}

// The body: every byte read, summed (the sum counts in normal mode only), enciphered and
// written.
uint32_t EncodeBodyBytes(RunContext& c, ByteReader& reader, ByteWriter& writer) {
  uint32_t plainSum = 0;
  RunBodyLoop(c.Counters, c.Settings, c.Shell, reader, writer,
              [&](std::span<const uint8_t> in, uint8_t* out) {
                // The sum so far goes in and comes back with each block, so it spans block
                // borders: bytes 1 and 2 give 3, and a next block holding 4 gives 7.
                plainSum = EncodeBlock(c.Cipher, in, out, plainSum);
              });
  return plainSum;
}

// The Wexil 2.1 header: the plain bytes, then the header rounds with the check bytes
// (normal mode).
void WriteWexil21Header(RunContext& c, ByteReader& reader, ByteWriter& writer) {
  const bool highSecurity = c.Settings.HighSecurity;
  // A stream has no name of its own: its stored name is blank.
  const std::string& storedFrom = reader.IsStream() ? std::string() : c.Settings.OriginalName;
  for (const uint8_t b : MakePlainHeader(EnvironmentByte<Extended>(), highSecurity, storedFrom))
    writer.WriteNextByte(b);
  if (const std::optional<CheckBytes> check = RunHeaderRounds(c.Cipher, highSecurity)) {
    writer.WriteNextByte(check->First);
    writer.WriteNextByte(check->Second);
  }
}

// The Wexil 2.1 body, then the checksum (normal mode), which follows an abort as well.
void WriteWexil21Body(RunContext& c, ByteReader& reader, ByteWriter& writer) {
  const uint32_t plainSum = EncodeBodyBytes(c, reader, writer);
  if (!c.Settings.HighSecurity) {
    for (const uint8_t b : EncodeLong(c.Cipher, static_cast<int32_t>(plainSum)))
      writer.WriteNextByte(b);
  }
}

}  // namespace

RunOutcome EncodeFile(RunContext& c) {
  JobSettings& settings = c.Settings;
  RunShell& shell = c.Shell;
  if (!settings.PasswordSet) {
    ShowEncodeBox(shell, kEncodeNoPasswordText);
    return RunOutcome::kRefused;
  }
  const bool sealed = settings.Format == ContainerFormat::kSealed;
  if (!sealed) RestartKeystream(c.Cipher);

  ByteReader reader(c.Files, c.ReadBuffer, shell);
  if (const int error = reader.OpenForReading(settings.OriginalName); error != 0) {
    shell.ReportOpenError(settings.OriginalName, error);
    return RunOutcome::kRefused;
  }
  const bool replacing = c.Files.FindEntry(settings.EncryptedName);
  // The entry the overwrite question is about: the only one the container may replace.
  std::optional<FileIdentity> replaceable;
  if (replacing) {
    replaceable = EntryUnderName(c.Files, settings.EncryptedName);
    if (shell.ConfirmOverwrite(settings.EncryptedName) != RunShell::cmOK ||
        shell.CheckDistinctFiles(settings.OriginalName, settings.EncryptedName) == 1) {
      reader.Close();
      return RunOutcome::kRefused;
    }
  }
  // The container appears under its name only once it is complete.
  ByteWriter writer(c.Files, c.WriteBuffer, shell);
  if (const int error = writer.OpenForWriting(settings.EncryptedName); error != 0) {
    shell.ReportOpenError(settings.EncryptedName, error);
    reader.Close();
    return RunOutcome::kRefused;
  }
  c.Counters.ByteTotal = reader.IsStream() ? kStreamByteTotal : reader.FileSize();

  SealedSealer sealer;
  if (!sealed) {
    WriteWexil21Header(c, reader, writer);
  } else if (!WriteSealedHeader(
                 c, reader.IsStream() ? std::string() : SealedStoredName(settings.OriginalName),
                 writer, sealer)) {
    reader.Close();
    writer.Discard();
    settings.Aborted = false;
    return RunOutcome::kRefused;
  }
  BlankWorkingPassword(c.Cipher);
  shell.BlankPasswordEntry();

  c.Counters.NextThreshold = 0;
  c.Counters.BarColumn = kEncodeBarColumn;
  c.Counters.BarRow = kBarRow;
  shell.InsertProgressWindow(ProgressWindow::kEncoding);

  if (sealed)
    WriteSealedBody(c, reader, writer, sealer);
  else
    WriteWexil21Body(c, reader, writer);
  const bool aborted = settings.Aborted;
  const bool erase = !aborted && settings.EraseSource;
  writer.Flush();
  shell.DeleteProgressWindow(ProgressWindow::kEncoding);

  RunOutcome outcome;
  if (!aborted) {
    // A replaced container, or an original about to be erased, waits until the new
    // container is safely on the disk.
    if (!writer.Commit(replacing || erase, replaceable)) {
      reader.Close();
      const std::string text = NameTakenText(settings.EncryptedName);
      shell.MessageBoxRect(WideBoxRect(text), text, kNameTakenOptions);
      settings.Aborted = false;
      return RunOutcome::kRefused;
    }
    if (erase) {
      const FileIdentity atStart = reader.Identity();
      const EraseResult erased = c.Eraser.EraseFile(settings.OriginalName, ErasedFileKind::kOriginal,
                                                    reader.Release(), atStart);
      outcome = erased == EraseResult::kRefused  ? RunOutcome::kNotErased
                : erased == EraseResult::kFailed ? RunOutcome::kEraseFailed
                                                 : RunOutcome::kCompleted;
    } else {
      reader.Close();
      outcome = RunOutcome::kCompleted;
    }
    if (settings.CommandCount == 0) ShowEncodeBox(shell, kEncodingFinishedText);
  } else {
    reader.Close();
    ShowEncodeBox(shell, kEncodingAbortedText);
    // The unfinished container goes; a container that was there before stays.
    writer.Discard();
    outcome = RunOutcome::kAborted;
  }
  settings.Aborted = false;
  return outcome;
}

}  // namespace wex
