/*
 * Carries a decode run from choosing the output name to the finished box, around a body that the
 * caller decodes. StartDecodedOutput records in ConfirmedOutput what stood under the name, and the
 * commit at the end is held to that record. When StartDecodedOutput fails, and on every path of
 * CompleteDecode, the reader is closed or released here, so callers must not go on using it.
 */
#include "engine/runs/decode_steps.h"

#include "engine/runs/run_messages.h"
#include "platform/text/dos_path.h"

namespace wex {

OutputNaming NameOutput(JobSettings& settings, std::string_view storedName) {
  OutputNaming naming;
  // A name already in the settings wins: the stored name is not examined, and FilledIn stays false
  // so that the caller does not clear the user's choice.
  if (!settings.DecryptedName.empty()) return naming;
  StoredNamePath stored = StoredNameInDirectory(SplitDosPath(settings.EncryptedName).Directory,
                                                storedName, kMaxTextLength);
  if (stored.Fault == StoredNameFault::kNone) {
    settings.DecryptedName = std::move(stored.Path);
    naming.FilledIn = true;
  } else {
    naming.Refused = std::move(stored);
  }
  return naming;
}

void ReportRefusedName(RunShell& shell, const StoredNamePath& refused) {
  if (refused.Fault == StoredNameFault::kTooLong)
    shell.MessageBox(NameTooLongText(refused.Path), kNameTooLongOptions);
  else
    shell.ReportOpenError(refused.Path, 0);
}

bool StartDecodedOutput(RunContext& c, ByteReader& reader, ByteWriter& writer,
                        ConfirmedOutput& confirmed) {
  JobSettings& settings = c.Settings;
  RunShell& shell = c.Shell;
  confirmed.Replacing = c.Files.FindEntry(settings.DecryptedName);
  if (confirmed.Replacing) {
    // The entry the overwrite question is about: the only one the output may replace.
    confirmed.Replaceable = EntryUnderName(c.Files, settings.DecryptedName);
    // The identity was taken before this question, so the answer does not cover an entry that
    // takes the name while the box is open.
    if (shell.ConfirmOverwrite(settings.DecryptedName) != RunShell::cmOK ||
        shell.CheckDistinctFiles(settings.DecryptedName, settings.EncryptedName) == 1) {
      reader.Close();
      return false;
    }
  }
  // The decoded file appears under its name only once it is complete and accepted.
  if (const int error = writer.OpenForWriting(settings.DecryptedName); error != 0) {
    shell.ReportOpenError(settings.DecryptedName, error);
    reader.Close();
    return false;
  }
  return true;
}

bool CommitDecoded(RunContext& c, ByteWriter& writer, const ConfirmedOutput& confirmed,
                   bool forceToDisk) {
  if (writer.Commit(forceToDisk, confirmed.Replaceable)) return true;
  const std::string text = NameTakenText(c.Settings.DecryptedName);
  c.Shell.MessageBoxRect(WideBoxRect(text), text, kNameTakenOptions);
  return false;
}

RunOutcome CompleteDecode(RunContext& c, ByteReader& reader, ByteWriter& writer,
                          const ConfirmedOutput& confirmed, bool erase) {
  JobSettings& settings = c.Settings;
  RunOutcome result = RunOutcome::kCompleted;
  // The container is erased only once its output is safely on the disk.
  if (!CommitDecoded(c, writer, confirmed, confirmed.Replacing || erase)) {
    reader.Close();
    return RunOutcome::kRefused;
  }
  if (erase) {
    // The identity is read in its own statement because the order in which call arguments are
    // evaluated is not fixed, and Release could otherwise run first.
    const FileIdentity atStart = reader.Identity();
    const EraseResult erased = c.Eraser.EraseFile(settings.EncryptedName,
                                                  ErasedFileKind::kContainer, reader.Release(),
                                                  atStart);
    if (erased == EraseResult::kRefused) result = RunOutcome::kNotErased;
    if (erased == EraseResult::kFailed) result = RunOutcome::kEraseFailed;
  } else {
    reader.Close();
  }
  // The box also follows an erase that was refused or failed, since the output is already in
  // place; only the returned result tells the difference.
  if (settings.CommandCount == 0)
    c.Shell.MessageBox(std::string(kDecodingFinishedText), kDecodingFinishedOptions);
  return result;
}

}  // namespace wex
