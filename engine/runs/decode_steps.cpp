#include "engine/runs/decode_steps.h"

#include "engine/runs/run_messages.h"
#include "platform/text/dos_path.h"

namespace wex {

OutputNaming NameOutput(JobSettings& settings, std::string_view storedName) {
  OutputNaming naming;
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
    shell.ReportOpenError(refused.Path);
}

bool StartDecodedOutput(RunContext& c, ByteReader& reader, ByteWriter& writer, bool& replacing) {
  JobSettings& settings = c.Settings;
  RunShell& shell = c.Shell;
  replacing = c.Files.FindEntry(settings.DecryptedName);
  if (replacing) {
    if (shell.ConfirmOverwrite(settings.DecryptedName) != RunShell::cmOK ||
        shell.CheckDistinctFiles(settings.DecryptedName, settings.EncryptedName) == 1) {
      reader.Close();
      return false;
    }
  }
  // The decoded file appears under its name only once it is complete and accepted.
  if (writer.OpenForWriting(settings.DecryptedName) != 0) {
    shell.ReportOpenError(settings.DecryptedName);
    reader.Close();
    return false;
  }
  return true;
}

RunOutcome CompleteDecode(RunContext& c, ByteReader& reader, ByteWriter& writer, bool replacing,
                          bool erase) {
  JobSettings& settings = c.Settings;
  RunOutcome result = RunOutcome::kCompleted;
  if (erase) {
    // The container is erased only once its output is safely on the disk.
    writer.Commit(true);
    const FileIdentity atStart = reader.Identity();
    if (c.Eraser.EraseFile(settings.EncryptedName, ErasedFileKind::kContainer, reader.Release(),
                           atStart) == EraseResult::kRefused)
      result = RunOutcome::kNotErased;
  } else {
    reader.Close();
    writer.Commit(replacing);
  }
  if (settings.CommandCount == 0)
    c.Shell.MessageBox(std::string(kDecodingFinishedText), kDecodingFinishedOptions);
  return result;
}

}  // namespace wex
