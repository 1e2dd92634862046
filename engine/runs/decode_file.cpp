#include "engine/runs/decode_file.h"

#include <array>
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
#include "engine/runs/decode_sealed.h"
#include "engine/runs/decode_steps.h"
#include "engine/runs/decode_outcome.h"
#include "engine/runs/io_failure.h"
#include "engine/runs/run_messages.h"
#include "engine/sealed/sealed_format.h"
#include "engine/stored_name.h"

namespace wex {

namespace {


// Steps of the warnings on the plain header: true when the run goes on.
bool AcceptPlainHeader(RunShell& shell, const PlainHeaderFindings& findings) {
  if (!findings.EnvironmentMatches &&
      shell.MessageBoxRect(kWarningBoxRect,
                           DifferentVersionText(findings.EnvironmentByte,
                                                EnvironmentByte<Extended>()),
                           kWarningBoxOptions) != RunShell::cmOK)
    return false;
  if (!findings.MagicMatches &&
      shell.MessageBoxRect(kWarningBoxRect, std::string(kNotAContainerText),
                           kWarningBoxOptions) != RunShell::cmOK)
    return false;
  return true;
}

// The body of a high security container: every byte deciphered and written.
void DecodeHighSecurityBody(RunContext& c, ByteReader& reader, ByteWriter& writer) {
  RunBodyLoop(c.Counters, c.Settings, c.Shell, reader, writer,
              [&](std::span<const uint8_t> in, uint8_t* out) { DecodeBlock(c.Cipher, in, out); });
}

// The body of a normal-mode container, then its checksum: true when the stored checksum
// equals the sum of the deciphered bytes.
bool DecodeNormalBody(RunContext& c, ByteReader& reader, ByteWriter& writer) {
  uint32_t plainSum = 0;
  reader.ReserveTail(kChecksumSize);
  RunBodyLoop(c.Counters, c.Settings, c.Shell, reader, writer,
              [&](std::span<const uint8_t> in, uint8_t* out) {
                plainSum = DecodeBlock(c.Cipher, in, out, plainSum);
              });
  reader.ReleaseTail();
  std::array<uint8_t, kChecksumSize> stored{};
  for (uint8_t& b : stored) b = reader.ReadNextByte();
  return static_cast<uint32_t>(DecodeLong(c.Cipher, stored)) == plainSum;
}

int64_t BodyTotal(const ByteReader& reader, bool highSecurity) {
  return reader.IsStream() ? kStreamByteTotal : BodyLength(reader.FileSize(), highSecurity);
}

// Whether the container is to be erased after a completed run. Nothing in a high security
// container could confirm the password, so that erase needs the user's Yes, and batch mode
// keeps the container.
bool ContainerEraseWanted(RunContext& c, bool highSecurity) {
  const JobSettings& settings = c.Settings;
  if (!settings.EraseSource) return false;
  if (!highSecurity) return true;
  if (settings.CommandCount != 0) return false;
  return c.Shell.MessageBox(std::string(kUnverifiedEraseText), kUnverifiedEraseOptions) ==
         RunShell::cmYes;
}

}  // namespace

RunOutcome DecodeFile(RunContext& c) {
  JobSettings& settings = c.Settings;
  RunShell& shell = c.Shell;
  if (!settings.PasswordSet) {
    shell.MessageBox(std::string(kDecodeNoPasswordText), kDecodeNoPasswordOptions);
    return RunOutcome::kRefused;
  }

  ByteReader reader(c.Files, c.ReadBuffer, shell);
  if (const int error = reader.OpenForReading(settings.EncryptedName); error != 0) {
    shell.ReportOpenError(settings.EncryptedName, error);
    return RunOutcome::kRefused;
  }
  PlainHeader header{};
  header[kEnvironmentByteOffset] = reader.ReadNextByte();
  // A sealed container is told by its first byte; its bytes owe nothing to the arithmetic.
  if (header[kEnvironmentByteOffset] == kSealedEnvironmentByte && !reader.ReadPastEnd())
    return DecodeSealedFile(c, reader);
  RestartKeystream(c.Cipher);
  for (std::size_t i = kEnvironmentByteOffset + 1; i < header.size(); ++i)
    header[i] = reader.ReadNextByte();
  const PlainHeaderFindings findings = ClassifyPlainHeader(header, EnvironmentByte<Extended>());
  if (!AcceptPlainHeader(shell, findings)) {
    reader.Close();
    return RunOutcome::kRefused;
  }
  const bool highSecurity = findings.HighSecurity;
  settings.HighSecurity = highSecurity;

  // The output name: by default the stored name, in the container's directory. The stored
  // name comes from outside and is used only as one file name there, never as a stream.
  const OutputNaming naming = NameOutput(settings, UnpaddedStoredName(findings.StoredName));

  bool passwordRight = true;
  if (const std::optional<CheckBytes> check = RunHeaderRounds(c.Cipher, highSecurity)) {
    const uint8_t first = reader.ReadNextByte();
    const uint8_t second = reader.ReadNextByte();
    passwordRight = first == check->First && second == check->Second;
  }
  BlankWorkingPassword(c.Cipher);
  shell.BlankPasswordEntry();

  // A wrong password is told before any output exists, so that an existing file of the
  // output's name stays as it was.
  if (!passwordRight) {
    reader.Close();
    shell.MessageBox(std::string(kWrongPasswordText), kWrongPasswordOptions);
    settings.Aborted = false;
    if (naming.FilledIn) settings.DecryptedName.clear();
    return RunOutcome::kWrongPassword;
  }
  if (naming.Refused) {
    reader.Close();
    ReportRefusedName(shell, *naming.Refused);
    return RunOutcome::kRefused;
  }
  ByteWriter writer(c.Files, c.WriteBuffer, shell);
  ConfirmedOutput confirmed;
  if (!StartDecodedOutput(c, reader, writer, confirmed)) return RunOutcome::kRefused;

  c.Counters.NextThreshold = 0;
  c.Counters.BarColumn = kDecodeBarColumn;
  c.Counters.BarRow = kDecodeBarRow;
  shell.InsertProgressWindow(ProgressWindow::kDecoding);
  bool checksumRight = true;
  if (highSecurity) {
    if (settings.CommandCount == 0)
      shell.MessageBoxRect(kHighSecurityNoteRect, std::string(kHighSecurityNoteText),
                           kHighSecurityNoteOptions);
    else
      shell.BatchNote(std::string(kUnverifiedPasswordNote));
    c.Counters.ByteTotal = BodyTotal(reader, true);
    DecodeHighSecurityBody(c, reader, writer);
  } else {
    c.Counters.ByteTotal = BodyTotal(reader, false);
    checksumRight = DecodeNormalBody(c, reader, writer);
  }
  // A container that ended before its fixed parts cannot be intact.
  if (reader.ReadPastEnd()) checksumRight = false;

  const int outcome = FormDecodeOutcome(settings.Aborted, false, !checksumRight);
  writer.Flush();
  shell.DeleteProgressWindow(ProgressWindow::kDecoding);

  RunOutcome result = RunOutcomeOf(outcome);
  if (IsAbortedOutcome(outcome)) {
    reader.Close();
    shell.MessageBox(std::string(kDecodingAbortedText), kDecodingAbortedOptions);
    writer.Discard();
  } else if (IsAlteredOutcome(outcome)) {
    reader.Close();
    if (shell.MessageBoxRect(kAlteredBoxRect, std::string(kAlteredText), kAlteredOptions) ==
        RunShell::cmYes)
      writer.Discard();
    else if (!CommitDecoded(c, writer, confirmed, confirmed.Replacing))
      result = RunOutcome::kRefused;
  } else {
    result = CompleteDecode(c, reader, writer, confirmed, ContainerEraseWanted(c, highSecurity));
  }
  settings.Aborted = false;
  if (naming.FilledIn) settings.DecryptedName.clear();
  return result;
}

}  // namespace wex
