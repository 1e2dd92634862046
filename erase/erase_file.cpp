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

void FileEraser::EraseFile(const std::string& name) {
  if (!settings_.EraseSource) return;
  name_ = name;
  const int method = settings_.EraseMethod;
  if (method == kEraseOnly) {
    DiscardFile();
    return;
  }
  if (method != kEraseZeroFill && method != kEraseDod) return;

  size_ = MeasureSize();
  counters_.BarColumn = kEraseBarColumn;
  counters_.BarRow = kEraseBarRow;
  settings_.Aborted = false;
  progressScale_ = method == kEraseZeroFill ? Extended(1) : kOneSeventh;
  shell_.InsertProgressWindow(ProgressWindow::kErasing);
  for (const uint8_t value : ErasePasses(method)) OverwritePass(value);
  DiscardFile();
  shell_.DeleteProgressWindow(ProgressWindow::kErasing);
}

int64_t FileEraser::MeasureSize() {
  std::unique_ptr<FileHandle> file;
  int64_t size = 0;
  if (files_.OpenExisting(name_, file) == 0) {
    if (file->Size(size) != 0) size = 0;
    file->Close();
  }
  return size;
}

void FileEraser::OverwritePass(uint8_t value) {
  buffer_.fill(value);
  const int64_t length = EraseLength(size_);
  std::unique_ptr<FileHandle> file;
  files_.OpenExisting(name_, file);
  std::size_t written = 0;

  const int64_t fullBlocks = length / int64_t{kFileBlockSize};
  for (int64_t j = 1; j <= fullBlocks && !settings_.Aborted; ++j) {
    if (file) file->Write(buffer_, written);
    shell_.PutBarCells(counters_.BarColumn, counters_.BarRow,
                       BlockBarCells(j, progressScale_, size_));
    if (shell_.KeyPressed() && shell_.ReadKey() == kEscKey) settings_.Aborted = true;
  }
  const auto finalPart = static_cast<std::size_t>(length % int64_t{kFileBlockSize});
  if (file) file->Write(std::span<const uint8_t>(buffer_.data(), finalPart), written);
  shell_.PutBarCells(counters_.BarColumn, counters_.BarRow, FinalBarCells(progressScale_));
  if (file) {
    file->Sync();
    file->Close();
  }
  progressScale_ = progressScale_ + kOneSeventh;
}

void FileEraser::DiscardFile() {
  std::unique_ptr<FileHandle> emptied;
  if (files_.Create(name_, emptied) == 0) emptied->Close();
  const bool renamed = files_.RenameFile(name_, kDiscardName) == 0;
  files_.DeleteFile(renamed ? kDiscardName : name_);
}

}  // namespace wex
