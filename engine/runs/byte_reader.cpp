#include "engine/runs/byte_reader.h"

#include <span>

#include "engine/runs/io_failure.h"

namespace wex {

int ByteReader::OpenForReading(std::string_view name) {
  name_ = std::string(name);
  readPastEnd_ = false;
  const int status = files_.OpenExisting(name, file_);
  if (status != 0) return status;
  if (const int error = file_->Size(size_); error != 0)
    EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kSize, name_, error));
  // What the file is now, for the erase that may follow the run.
  if (const int error = file_->Identify(identity_); error != 0)
    EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kSize, name_, error));
  wholeBlocks_ = size_ / int64_t{kFileBlockSize};
  remainder_ = size_ % int64_t{kFileBlockSize};
  Fill();
  return 0;
}

void ByteReader::Fill() {
  std::size_t want;
  if (wholeBlocks_ > 0) {
    want = kFileBlockSize;
    --wholeBlocks_;
  } else {
    want = static_cast<std::size_t>(remainder_);
    remainder_ = 0;
  }
  if (want > 0) {
    std::size_t got = 0;
    const int error = file_->Read(std::span<uint8_t>(buffer_.data(), want), got);
    if (error != 0 || got != want)
      EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kRead, name_, error));
  }
  lastIndex_ = static_cast<int32_t>(want) - 1;
  readIndex_ = 0;
}

uint8_t ByteReader::PastEnd() {
  readPastEnd_ = true;
  return 0;
}

void ByteReader::Close() {
  if (!file_) return;
  const int error = file_->Close();
  file_.reset();
  if (error != 0) EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kClose, name_, error));
}

}  // namespace wex
