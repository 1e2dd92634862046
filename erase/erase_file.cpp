/*
 * Destroys a file that a run has read: checks that the name still denotes the open file,
 * overwrites it through that handle if the method has passes, then empties, renames and deletes
 * it. EraseFile owns the handle for the length of the call and goes through RefusalOf, Erase and
 * DiscardFile in that order. identity_, filled by RefusalOf, is what the later name checks compare
 * with. A step that fails returns a filled Failure, which stops the later steps and reaches the
 * user through the box in Erase.
 */
#include "erase/erase_file.h"

#include <array>
#include <cerrno>
#include <memory>

#include "engine/runs/advance_progress.h"
#include "engine/runs/run_messages.h"
#include "erase/erase_progress.h"
#include "platform/os/error_reason.h"

namespace wex {

namespace {

// With the 20 cells of kEraseBarCells the bar covers columns 35 to 54.
inline constexpr uint8_t kEraseBarColumn = 35;
inline constexpr uint8_t kEraseBarRow = 14;

inline constexpr std::array<uint8_t, 1> kZeroFillPasses = {0x00};
inline constexpr std::array<uint8_t, 7> kDodPasses = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xF6};

}  // namespace

// The spans view constants with static storage, so they stay valid after the return. Erase only
// and unknown methods get an empty span.
std::span<const uint8_t> ErasePasses(int eraseMethod) {
  switch (eraseMethod) {
    case kEraseZeroFill: return kZeroFillPasses;
    case kEraseDod: return kDodPasses;
    default: return {};
  }
}

EraseResult FileEraser::EraseFile(const std::string& name, ErasedFileKind kind,
                                  std::unique_ptr<FileHandle> file, const FileIdentity& atStart) {
  file_ = std::move(file);
  // Works on a handle already given up too: DiscardFile resets file_ before the deletion, and the
  // close after Erase then does nothing.
  const auto close = [&] {
    if (file_) file_->Close();
    file_.reset();
  };
  const int method = settings_.EraseMethod;
  // A method outside the three known ones counts as not asked, so that an unknown setting does not
  // reach DiscardFile.
  if (!settings_.EraseSource ||
      (method != kEraseOnly && method != kEraseZeroFill && method != kEraseDod)) {
    close();
    return EraseResult::kNotAsked;
  }
  name_ = name;
  // RefusalOf reads name_ and fills identity_, so name_ is set before it and size_ is taken after
  // it.
  if (const std::string_view refusal = RefusalOf(kind, atStart); !refusal.empty()) {
    close();
    shell_.MessageBox(std::string(refusal), kEraseRefusedOptions);
    return EraseResult::kRefused;
  }
  // The run read the file; only now is it opened for writing.
  if (const int error = file_->ReopenForWriting(); error != 0) {
    close();
    shell_.MessageBox(NotWritableText(kind, error), kEraseRefusedOptions);
    return EraseResult::kRefused;
  }
  size_ = identity_.Size;
  const EraseResult result = Erase(method);
  close();
  return result;
}

EraseResult FileEraser::Erase(int method) {
  Failure failure;
  if (method == kEraseOnly) {
    failure = DiscardFile();
  } else {
    counters_.BarColumn = kEraseBarColumn;
    counters_.BarRow = kEraseBarRow;
    settings_.Aborted = false;
    // Zero fill has one pass, which ends at scale 1 with 20 cells. The DoD erase starts at 1/7,
    // and OverwritePass adds 1/7 after each pass.
    progressScale_ = method == kEraseZeroFill ? Extended(1) : kOneSeventh;
    shell_.InsertProgressWindow(ProgressWindow::kErasing);
    for (const uint8_t value : ErasePasses(method))
      if ((failure = OverwritePass(value))) break;
    // Never deleted before every pass is written.
    if (!failure) failure = DiscardFile();
    shell_.DeleteProgressWindow(ProgressWindow::kErasing);
  }
  if (!failure) return EraseResult::kErased;
  const std::string text = EraseFailureText(name_, failure.Doing, failure.Reason, failure.LeftAs);
  shell_.MessageBoxRect(WideBoxRect(text), text, kEraseFailureOptions);
  return EraseResult::kFailed;
}

// LeftAs stays empty, because the file still has its own name at the steps that fail through here.
FileEraser::Failure FileEraser::Failed(std::string_view doing, int error) {
  return Failure{doing, ErrorReason(error), {}};
}

// The identity taken here serves as atStart, so a change made before this call goes unnoticed; one
// made between here and RefusalOf is refused.
EraseResult FileEraser::EraseNamedFile(const std::string& name, ErasedFileKind kind) {
  if (!settings_.EraseSource) return EraseResult::kNotAsked;
  std::unique_ptr<FileHandle> file;
  FileIdentity identity;
  if (files_.OpenExisting(name, file) != 0) return EraseResult::kRefused;
  if (file->Identify(identity) != 0) {
    file->Close();
    return EraseResult::kRefused;
  }
  return EraseFile(name, kind, std::move(file), identity);
}

std::string_view FileEraser::RefusalOf(ErasedFileKind kind, const FileIdentity& atStart) {
  const bool original = kind == ErasedFileKind::kOriginal;
  const std::string_view changed = original ? kOriginalChangedText : kContainerChangedText;
  FileIdentity named;
  if (!file_ || file_->Identify(identity_) != 0 || files_.IdentifyName(name_, named) != 0)
    return changed;
  // Asked before the comparison below: a link's identity is not that of its target, and the user
  // would get the text for a changed file.
  if (named.SymbolicLink) return original ? kOriginalLinkText : kContainerLinkText;
  // Replaced under its name, written to or cut since the run opened it.
  if (!named.SameFileAs(identity_) || !identity_.UnchangedFrom(atStart) || !identity_.Regular)
    return changed;
  // Hard links share one content, so the passes would destroy it under the other names too.
  if (identity_.Links > 1) return original ? kOriginalHardLinkText : kContainerHardLinkText;
  return {};
}

// Compares the identity alone, not size or time, because the passes and the emptying have changed
// those by now.
bool FileEraser::NameStillDenotesFile() {
  FileIdentity named;
  return files_.IdentifyName(name_, named) == 0 && !named.SymbolicLink &&
         named.SameFileAs(identity_);
}

// length must not exceed the buffer, as nothing here checks it. A short write without an error
// counts as a failure, because the bytes after it would keep their old content.
FileEraser::Failure FileEraser::WriteBlock(std::size_t length) {
  std::size_t written = 0;
  const int error = file_->Write(std::span<const uint8_t>(buffer_.data(), length), written);
  if (error != 0) return Failed("writing", error);
  if (written != length) return Failure{"writing", "not all bytes were written (short write)", {}};
  return {};
}

FileEraser::Failure FileEraser::OverwritePass(uint8_t value) {
  buffer_.fill(value);
  // Takes in the rest of the last unit: a size of 20000 gives 19999 / 16384 + 1 = 2 units, so
  // 32768 bytes are to be written.
  const int64_t length = EraseLength(size_);
  // The pass before left the position behind its last byte, so each pass has to go back to the
  // start.
  if (const int error = file_->Seek(0); error != 0) return Failed("moving to its start", error);

  const int64_t fullBlocks = length / int64_t{kEraseBlockSize};
  for (int64_t j = 1; j <= fullBlocks && !settings_.Aborted; ++j) {
    if (Failure failure = WriteBlock(kEraseBlockSize)) return failure;
    shell_.PutBarCells(counters_.BarColumn, counters_.BarRow,
                       BlockBarCells(j, progressScale_, size_));
    if (shell_.KeyPressed() && IsAbortKey(shell_.ReadKey())) settings_.Aborted = true;
  }
  // What is left below one block. It is 0 when the length is a multiple of the block, and
  // WriteBlock then gets an empty span.
  const auto finalPart = static_cast<std::size_t>(length % int64_t{kEraseBlockSize});
  if (Failure failure = WriteBlock(finalPart)) return failure;
  shell_.PutBarCells(counters_.BarColumn, counters_.BarRow, FinalBarCells(progressScale_));
  // Without the flush the system could hold one pass in its cache and let the next replace it
  // there, so that the disk saw fewer passes.
  if (const int error = file_->Sync(); error != 0) return Failed("flushing", error);
  // The scale at which the next pass ends: the third DoD pass ends at 3/7 with 8 cells, the fourth
  // at 4/7 with 11.
  progressScale_ = progressScale_ + kOneSeventh;
  return {};
}

namespace {

// A rename to the one-character name that cannot be done there: a file of that name
// exists, or the current directory is on another file system or may not be written. The
// file is then deleted under its own name.
bool CannotMoveThere(int error) {
  return error == EEXIST || error == EXDEV || error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

FileEraser::Failure FileEraser::DiscardFile() {
  // Emptied through the file itself, never through a name opened again.
  if (const int error = file_->Truncate(0); error != 0) return Failed("emptying", error);
  if (const int error = file_->Sync(); error != 0) return Failed("flushing", error);
  const int closeError = file_->Close();
  // Reset even when the close failed, so that EraseFile does not close the same handle again.
  file_.reset();
  if (closeError != 0) return Failed("closing", closeError);
  // The name is looked at once more right before each step that uses it.
  if (!NameStillDenotesFile())
    return Failure{"deleting", "its name denotes another file now", {}};
  const int renameError = files_.RenameFile(name_, kDiscardName);
  if (renameError != 0 && !CannotMoveThere(renameError)) return Failed("renaming", renameError);
  const bool renamed = renameError == 0;
  const std::string_view current = renamed ? std::string_view(kDiscardName) : name_;
  // Another file could have taken the name between the check and the rename. What was moved is
  // then not deleted, and LeftAs tells the user its new name.
  if (renamed) {
    FileIdentity named;
    if (files_.IdentifyName(kDiscardName, named) != 0 || !named.SameFileAs(identity_))
      return Failure{"deleting", "its new name denotes another file now", std::string(current)};
  }
  if (const int error = files_.DeleteFile(current); error != 0) {
    // Back under its own name where it can be, so that the user finds it.
    const bool leftRenamed = renamed && files_.RenameFile(kDiscardName, name_) != 0;
    // LeftAs is empty when the file kept its own name or got it back.
    return Failure{"deleting", ErrorReason(error), leftRenamed ? std::string(kDiscardName) : ""};
  }
  return {};
}

}  // namespace wex
