#pragma once
// The byte reader: the file a run reads from, taken one byte at a time through ReadBuffer,
// which is refilled block by block (64 KiB, then the remainder). A failure after the
// file is open ends the program (EndOnIoFailure). Asked for more bytes than the file
// holds, the reader gives 0 bytes from no memory at all and remembers it, so that a
// damaged container ends in a failed check.
//
// A stream (FileHandle::IsStream) has no size: it is read block by block until it ends, and
// may keep its last bytes (a checksum) back from the body: ReserveTail hides them from the
// body's bytes, BodyDone tells when only they are left, ReleaseTail hands them out.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/runs/file_buffers.h"
#include "engine/runs/file_system.h"

namespace wex {

class RunShell;

class ByteReader {
 public:
  ByteReader(FileSystem& files, FileBuffer& buffer, RunShell& shell)
      : files_(files), buffer_(buffer), shell_(shell) {}

  // Opens the existing file with read and write access, measures it and loads the first
  // block. Gives the open's result (OpenStatus): 0, or the error number.
  int OpenForReading(std::string_view name);

  uint8_t ReadNextByte() {
    if (readIndex_ > lastIndex_) return PastEnd();
    const uint8_t b = buffer_[static_cast<std::size_t>(readIndex_)];
    ++readIndex_;
    if (readIndex_ > lastIndex_ && (wholeBlocks_ > 0 || remainder_ > 0)) Fill();
    return b;
  }

  // The bytes of the buffer not yet taken, and taking n of them at once: the same as n
  // calls of ReadNextByte (at most Waiting().size()).
  std::span<const uint8_t> Waiting() const {
    if (readIndex_ > lastIndex_) return {};
    return {buffer_.data() + readIndex_, static_cast<std::size_t>(lastIndex_ + 1 - readIndex_)};
  }
  void Take(std::size_t n) {
    readIndex_ += static_cast<int32_t>(n);
    if (readIndex_ > lastIndex_ && (wholeBlocks_ > 0 || remainder_ > 0)) Fill();
  }

  // Fills `into` as far as the file or stream goes: fewer bytes only at its end. Gives the
  // number of bytes taken.
  std::size_t ReadInto(std::span<uint8_t> into);

  // The file's size when it was opened, and what it was then; kUnknownSize and nothing
  // for a stream.
  static constexpr int64_t kUnknownSize = -1;
  int64_t FileSize() const { return size_; }
  const FileIdentity& Identity() const { return identity_; }
  bool IsStream() const { return stream_; }

  // A stream's last n bytes are kept from the body until ReleaseTail. Nothing for a file.
  void ReserveTail(std::size_t n);
  void ReleaseTail();
  // True when a stream has ended and every byte but the reserved tail is taken. Always
  // false for a file, whose body length the run knows from its size.
  bool BodyDone() const { return stream_ && wholeBlocks_ == 0 && readIndex_ > lastIndex_; }
  // True once a byte beyond the end of the file was asked for.
  bool ReadPastEnd() const { return readPastEnd_; }

  void Close();
  // Hands the open file over (to the erase, which must work on the very file that was
  // read); the reader is closed afterwards.
  std::unique_ptr<FileHandle> Release() { return std::move(file_); }

 private:
  void Fill();
  void FillStream();
  void RevealStream();
  uint8_t PastEnd();

  FileSystem& files_;
  FileBuffer& buffer_;
  RunShell& shell_;
  std::unique_ptr<FileHandle> file_;
  std::string name_;
  int64_t size_ = 0;
  FileIdentity identity_{};
  int64_t wholeBlocks_ = 0;  // full blocks not yet read
  int64_t remainder_ = 0;    // size mod 64 KiB until that last part is read, then 0
  int32_t lastIndex_ = -1;   // valid bytes in the buffer minus one
  int32_t readIndex_ = 0;    // bytes taken since the last fill
  bool readPastEnd_ = false;
  // A stream: wholeBlocks_ is 1 while more may come, 0 once it has ended.
  bool stream_ = false;
  std::size_t filled_ = 0;   // bytes in the buffer
  std::size_t reserve_ = 0;  // bytes at the end of the stream kept from the body
};

}  // namespace wex
