/*
 * Decodes a sealed container in stages that read one reader in file order: header, stored name,
 * chunks. Until the writer is opened, an ending only has to close the reader; after that the
 * output must also be either discarded or handed to CompleteDecode. OpenBody joins the chunk
 * opener to reader and writer through callbacks and reports how the body ended, which alone
 * decides the output's fate. Settings.Aborted is looked at once after the key step and again
 * through a callback during the chunks.
 */
#include "engine/runs/decode_sealed.h"

#include <array>
#include <optional>
#include <string>

#include "engine/runs/advance_progress.h"
#include "engine/runs/byte_writer.h"
#include "engine/runs/decode_steps.h"
#include "engine/runs/run_messages.h"
#include "engine/runs/sealed_key_step.h"
#include "engine/sealed/sealed_chunks.h"
#include "engine/sealed/sealed_keys.h"
#include "engine/stored_name.h"
#include "engine/key_setup.h"
#include "engine/runs/body_loop.h"

namespace wex {

namespace {

RunOutcome Refuse(ByteReader& reader) {
  reader.Close();
  return RunOutcome::kRefused;
}

RunOutcome WrongPassword(RunContext& c, ByteReader& reader) {
  reader.Close();
  c.Shell.MessageBox(std::string(kWrongPasswordText), kWrongPasswordOptions);
  c.Settings.Aborted = false;
  return RunOutcome::kWrongPassword;
}

// For a stored name that is cut short or does not open: no writer exists yet, so there is nothing
// to discard.
RunOutcome AlteredBeforeOutput(RunContext& c, ByteReader& reader) {
  reader.Close();
  c.Shell.MessageBoxRect(kAlteredBoxRect, std::string(kSealedAlteredText), kSealedAlteredOptions);
  return RunOutcome::kAltered;
}

// The key of the header's own parameters; false (after the shell's message) when it is
// refused or cannot be had.
bool HeaderKeys(RunContext& c, const SealedHeaderFields& fields, SealedKeys& keys) {
  // The parameters come from the container itself, so they are judged before their cost is used to
  // derive a key.
  if (!AcceptedParameters(fields.Parameters)) {
    c.Shell.MessageBox(std::string(kSealedRefusedText), kSealedRefusedOptions);
    return false;
  }
  return DeriveKeysShown(c, fields.SaltBytes, fields.Parameters.Cost(), keys);
}

// The chunks into the output while the bar grows; the bar counts the container's bytes.
OpenedBody OpenBody(RunContext& c, SealedOpener& opener, ByteReader& reader, ByteWriter& writer) {
  c.Counters.NextThreshold = 0;
  c.Counters.BarColumn = kDecodeBarColumn;
  c.Counters.BarRow = kDecodeBarRow;
  // The header and the name message are already read, so the bar covers only what follows them;
  // the lower bound of 0 keeps a negative total out.
  c.Counters.ByteTotal =
      reader.IsStream()
          ? kStreamByteTotal
          : std::max<int64_t>(0, reader.FileSize() - int64_t(kSealedHeaderSize + kNameMessageSize));
  c.Shell.InsertProgressWindow(ProgressWindow::kDecoding);
  SealedChunkBuffers buffers;
  int64_t done = 0;
  const OpenedBody body = OpenChunks(
      opener, buffers,
      [&](std::span<uint8_t> into) {
        const std::size_t n = reader.ReadInto(into);
        done += int64_t(n);
        return n;
      },
      [&](std::span<const uint8_t> plain) {
        // The counter takes the container bytes read so far, not the size of the plain bytes,
        // because ByteTotal is measured in container bytes too.
        writer.WriteFrom(plain);
        c.Counters.ByteCounter = done;
        AdvanceProgress(c.Counters, c.Settings, c.Shell);
      },
      [&] { return c.Settings.Aborted; });
  writer.Flush();
  c.Shell.DeleteProgressWindow(ProgressWindow::kDecoding);
  return body;
}

}  // namespace

RunOutcome DecodeSealedFile(RunContext& c, ByteReader& reader) {
  JobSettings& settings = c.Settings;
  RunShell& shell = c.Shell;
  settings.HighSecurity = false;  // a sealed container always confirms its password

  SealedHeader header{};
  header[0] = kSealedEnvironmentByte;
  // The 1 stands for the first byte, which DecodeFile has already read and which is put back into
  // header[0]. If the file ends early, the rest of the header stays zero, so its fields can still
  // be read before the length is tested.
  const std::size_t got = 1 + reader.ReadInto(std::span<uint8_t>(header).subspan(1));
  const SealedHeaderFields fields = ReadSealedHeader(header);
  if (!fields.MagicMatches &&
      shell.MessageBoxRect(kWarningBoxRect, std::string(kNotAContainerText),
                           kWarningBoxOptions) != RunShell::cmOK)
    return Refuse(reader);
  // A header cut short cannot confirm the password: the same finding as a wrong one.
  if (got < kSealedHeaderSize) return WrongPassword(c, reader);

  SealedKeys keys;
  if (!HeaderKeys(c, fields, keys)) return Refuse(reader);
  SealedOpener opener;
  const bool passwordRight = opener.Start(keys, header);
  // The keys exist by now and the password is not needed again; blanking it here covers a right
  // and a wrong one alike, before any box waits for the user.
  BlankWorkingPassword(c.Cipher);
  shell.BlankPasswordEntry();
  if (!passwordRight) return WrongPassword(c, reader);
  // A stop during the key step is answered only after the password check, so a wrong password is
  // still reported as wrong.
  if (settings.Aborted) {
    reader.Close();
    shell.MessageBox(std::string(kDecodingAbortedText), kDecodingAbortedOptions);
    settings.Aborted = false;
    return RunOutcome::kAborted;
  }

  std::array<uint8_t, kNameMessageSize> nameMessage{};
  const std::optional<std::string> storedName =
      reader.ReadInto(nameMessage) == kNameMessageSize ? opener.OpenName(nameMessage)
                                                       : std::nullopt;
  // The stored name must open even when the settings already give an output name that will be used
  // instead.
  if (!storedName) return AlteredBeforeOutput(c, reader);
  const OutputNaming naming = NameOutput(settings, *storedName);
  if (naming.Refused) {
    ReportRefusedName(shell, *naming.Refused);
    return Refuse(reader);
  }
  ByteWriter writer(c.Files, c.WriteBuffer, shell);
  ConfirmedOutput confirmed;
  // On false the reader is already closed, so Refuse is not needed.
  if (!StartDecodedOutput(c, reader, writer, confirmed)) return RunOutcome::kRefused;

  RunOutcome result;
  switch (OpenBody(c, opener, reader, writer)) {
    case OpenedBody::kStopped:
      reader.Close();
      shell.MessageBox(std::string(kDecodingAbortedText), kDecodingAbortedOptions);
      writer.Discard();
      result = RunOutcome::kAborted;
      break;
    case OpenedBody::kAltered:
      reader.Close();
      writer.Discard();
      shell.MessageBoxRect(kAlteredBoxRect, std::string(kSealedAlteredText),
                           kSealedAlteredOptions);
      result = RunOutcome::kAltered;
      break;
    case OpenedBody::kIntact:
      // The header tag has confirmed the password, so the erase setting is passed on without the
      // question DecodeFile asks for high security containers.
      result = CompleteDecode(c, reader, writer, confirmed, settings.EraseSource);
      break;
  }
  settings.Aborted = false;
  // A name left here would look like the user's own choice to NameOutput in the next run with
  // these settings.
  if (naming.FilledIn) settings.DecryptedName.clear();
  return result;
}

}  // namespace wex
