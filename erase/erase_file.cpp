/*
 * Destroys a file through the handle it is given: it decides whether the erase may go ahead,
 * overwrites the content pass by pass, then empties the file and removes its name. EraseNamedFile
 * opens a file itself and joins the same path. The refusal check fills identity_, on which the
 * size and the later name checks depend, so it has to run before them. The write buffer, the bar
 * position and the abort flag belong to the caller and are changed here.
 */
#include "erase/erase_file.h"

#include <array>
#include <memory>

#include "engine/runs/advance_progress.h"
#include "erase/erase_progress.h"

namespace wex {

namespace {

inline constexpr uint8_t kEraseBarColumn = 35;
inline constexpr uint8_t kEraseBarRow = 14;

inline constexpr std::array<uint8_t, 1> kZeroFillPasses = {0x00};
inline constexpr std::array<uint8_t, 7> kDodPasses = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xF6};

}  // namespace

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
  // Ownership has passed to the eraser, so the early returns must close the file too; the null
  // test covers a call without a file.
  const auto close = [&] {
    if (file_) file_->Close();
    file_.reset();
  };
  const int method = settings_.EraseMethod;
  if (!settings_.EraseSource ||
      (method != kEraseOnly && method != kEraseZeroFill && method != kEraseDod)) {
    close();
    return EraseResult::kNotAsked;
  }
  name_ = name;
  // RefusalOf reads name_ and file_ and sets identity_, so it stands after the first two and
  // before size_. The file is closed before the box, which waits for the user.
  if (const std::string_view refusal = RefusalOf(kind, atStart); !refusal.empty()) {
    close();
    shell_.MessageBox(std::string(refusal), kEraseRefusedOptions);
    return EraseResult::kRefused;
  }
  size_ = identity_.Size;
  if (method == kEraseOnly) {
    DiscardFile();
    return EraseResult::kErased;
  }

  counters_.BarColumn = kEraseBarColumn;
  counters_.BarRow = kEraseBarRow;
  settings_.Aborted = false;
  // The share reached when the first pass ends: all of it for the single pass, 1/7 for DoD, where
  // OverwritePass adds a seventh after each pass.
  progressScale_ = method == kEraseZeroFill ? Extended(1) : kOneSeventh;
  shell_.InsertProgressWindow(ProgressWindow::kErasing);
  for (const uint8_t value : ErasePasses(method)) OverwritePass(value);
  DiscardFile();
  shell_.DeleteProgressWindow(ProgressWindow::kErasing);
  return EraseResult::kErased;
}

EraseResult FileEraser::EraseNamedFile(const std::string& name, ErasedFileKind kind) {
  if (!settings_.EraseSource) return EraseResult::kNotAsked;
  std::unique_ptr<FileHandle> file;
  FileIdentity identity;
  if (files_.OpenExisting(name, file) != 0) return EraseResult::kRefused;
  if (file->Identify(identity) != 0) {
    file->Close();
    return EraseResult::kRefused;
  }
  // The identity taken a moment ago serves as the starting state, so changes are detected from
  // that moment on.
  return EraseFile(name, kind, std::move(file), identity);
}

std::string_view FileEraser::RefusalOf(ErasedFileKind kind, const FileIdentity& atStart) {
  const bool original = kind == ErasedFileKind::kOriginal;
  const std::string_view changed = original ? kOriginalChangedText : kContainerChangedText;
  FileIdentity named;
  if (!file_ || file_->Identify(identity_) != 0 || files_.IdentifyName(name_, named) != 0)
    return changed;
  // Tested before the comparison, so that a link gets its own text even where it also differs from
  // the open file.
  if (named.SymbolicLink) return original ? kOriginalLinkText : kContainerLinkText;
  // Replaced under its name, written to or cut since the run opened it.
  if (!named.SameFileAs(identity_) || !identity_.UnchangedFrom(atStart) || !identity_.Regular)
    return changed;
  // With a link count of 2, overwriting would destroy the content under the other name as well.
  if (identity_.Links > 1) return original ? kOriginalHardLinkText : kContainerHardLinkText;
  return {};
}

// UnchangedFrom is left out on purpose: by now the erase itself has changed size and time, so what
// counts is that it is the same file.
bool FileEraser::NameStillDenotesFile() {
  FileIdentity named;
  return files_.IdentifyName(name_, named) == 0 && !named.SymbolicLink &&
         named.SameFileAs(identity_);
}

// A file of 100000 bytes is written as 114688: one full block of 65535 and a final part of 49153.
void FileEraser::OverwritePass(uint8_t value) {
  buffer_.fill(value);
  const int64_t length = EraseLength(size_);
  file_->Seek(0);
  std::size_t written = 0;

  const int64_t fullBlocks = length / int64_t{kEraseBlockSize};
  for (int64_t j = 1; j <= fullBlocks && !settings_.Aborted; ++j) {
    file_->Write(std::span<const uint8_t>(buffer_.data(), kEraseBlockSize), written);
    shell_.PutBarCells(counters_.BarColumn, counters_.BarRow,
                       BlockBarCells(j, progressScale_, size_));
    // The flag is not reset between passes, so the full blocks of later passes are skipped too;
    // the file is still discarded afterwards.
    if (shell_.KeyPressed() && IsAbortKey(shell_.ReadKey())) settings_.Aborted = true;
  }
  const auto finalPart = static_cast<std::size_t>(length % int64_t{kEraseBlockSize});
  file_->Write(std::span<const uint8_t>(buffer_.data(), finalPart), written);
  shell_.PutBarCells(counters_.BarColumn, counters_.BarRow, FinalBarCells(progressScale_));
  file_->Sync();
  progressScale_ = progressScale_ + kOneSeventh;
}

void FileEraser::DiscardFile() {
  // Emptied through the file itself, never through a name opened again.
  file_->Truncate(0);
  file_->Sync();
  file_->Close();
  file_.reset();
  // The name is looked at once more right before each step that uses it.
  if (!NameStillDenotesFile()) return;
  bool renamed = files_.RenameFile(name_, kDiscardName) == 0;
  if (renamed) {
    FileIdentity named;
    // If the new name denotes another file after the rename, nothing is deleted. If the rename
    // failed, the file is deleted under its own name.
    if (files_.IdentifyName(kDiscardName, named) != 0 || !named.SameFileAs(identity_)) return;
  }
  files_.DeleteFile(renamed ? kDiscardName : name_);
}

}  // namespace wex
