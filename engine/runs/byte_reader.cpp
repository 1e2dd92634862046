/*
 * Loads the buffer that the inline ReadNextByte, Waiting and Take consume, and refills it once
 * they have used it up. A file of known size is read as a count of whole blocks and then a
 * remainder, while a stream is topped up until a read yields nothing. Both paths meet in
 * readIndex_ and lastIndex_, which bound the bytes a caller may see.
 */
#include "engine/runs/byte_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/runs/io_failure.h"

namespace wex {

int ByteReader::OpenForReading(std::string_view name) {
  name_ = std::string(name);
  readPastEnd_ = false;
  const int status = files_.OpenExisting(name, file_);
  if (status != 0) return status;
  stream_ = file_->IsStream();
  if (stream_) {
    size_ = kUnknownSize;
    wholeBlocks_ = 1;
    remainder_ = 0;
    // Cleared before FillStream, which would otherwise carry filled_ - readIndex_ stale bytes over
    // as unread.
    filled_ = 0;
    reserve_ = 0;
    readIndex_ = 0;
    FillStream();
    return 0;
  }
  if (const int error = file_->Size(size_); error != 0)
    EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kSize, name_, error));
  // What the file is now, for the erase that may follow the run.
  if (const int error = file_->Identify(identity_); error != 0)
    EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kSize, name_, error));
  // With 64 KiB blocks, 150000 bytes give 2 whole blocks and a remainder of 18928.
  wholeBlocks_ = size_ / int64_t{kFileBlockSize};
  remainder_ = size_ % int64_t{kFileBlockSize};
  Fill();
  return 0;
}

void ByteReader::Fill() {
  if (stream_) {
    FillStream();
    return;
  }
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
  // An empty file gives -1 here, so Waiting is empty from the start.
  lastIndex_ = static_cast<int32_t>(want) - 1;
  readIndex_ = 0;
}

// The bytes not yet taken go to the front; then the buffer is filled up from the stream
// until it is full or the stream has ended.
void ByteReader::FillStream() {
  const std::size_t kept = filled_ - std::size_t(readIndex_);
  // The kept bytes include a hidden tail; source and destination may overlap, hence memmove.
  std::memmove(buffer_.data(), buffer_.data() + readIndex_, kept);
  filled_ = kept;
  readIndex_ = 0;
  while (wholeBlocks_ > 0 && filled_ < kFileBlockSize) {
    std::size_t got = 0;
    const std::span<uint8_t> room(buffer_.data() + filled_, kFileBlockSize - filled_);
    if (const int error = file_->Read(room, got); error != 0)
      EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kRead, name_, error));
    // Only an empty read marks the end; a short one just loops again.
    if (got == 0) wholeBlocks_ = 0;
    filled_ += got;
  }
  RevealStream();
}

void ByteReader::RevealStream() {
  // With 100 bytes filled and 20 reserved, 80 are visible and lastIndex_ is 79.
  const std::size_t visible = filled_ > reserve_ ? filled_ - reserve_ : 0;
  lastIndex_ = static_cast<int32_t>(visible) - 1;
}

void ByteReader::ReserveTail(std::size_t n) {
  if (!stream_) return;
  reserve_ = n;
  RevealStream();
  // Without this refill, Waiting could be empty while BodyDone is still false. n must stay below
  // the block size, or no room is left to read into.
  if (readIndex_ > lastIndex_ && wholeBlocks_ > 0) FillStream();
}

void ByteReader::ReleaseTail() {
  if (!stream_) return;
  reserve_ = 0;
  RevealStream();
}

std::size_t ByteReader::ReadInto(std::span<uint8_t> into) {
  std::size_t got = 0;
  while (got < into.size()) {
    const std::span<const uint8_t> waiting = Waiting();
    if (waiting.empty()) break;
    const std::size_t n = std::min(waiting.size(), into.size() - got);
    std::memcpy(into.data() + got, waiting.data(), n);
    Take(n);
    got += n;
  }
  return got;
}

uint8_t ByteReader::PastEnd() {
  readPastEnd_ = true;
  return 0;
}

void ByteReader::Close() {
  if (!file_) return;
  const int error = file_->Close();
  // Dropped before the error is reported, so a second Close returns at once.
  file_.reset();
  if (error != 0) EndOnIoFailure(shell_, MakeIoFailure(IoOperation::kClose, name_, error));
}

}  // namespace wex
