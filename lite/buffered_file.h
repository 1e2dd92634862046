#pragma once
// Buffered byte access for the runs: the bytes a run reads and writes one at a time pass
// through blocks of 64 KiB, so that a file access serves many bytes. What is read and
// written, and in which order, is the same as with one access per byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "lite/lite_system.h"

namespace wex {

inline constexpr std::size_t kLiteBlockSize = 64 * 1024;

class BufferedReader {
 public:
  explicit BufferedReader(ReadableFile& file) : file_(file), block_(kLiteBlockSize) {}

  // The next byte of the file. Past its end the reader yields 0 and notes it (PastEnd); a
  // failing read yields 0 as well and is noted (Failed). Nothing is ever read from outside
  // the block.
  uint8_t Next() {
    if (position_ == filled_ && !Refill()) return 0;
    return block_[position_++];
  }

  // The bytes read ahead and not yet taken, refilled when there are none: empty only at
  // the end of the file or after a failing read. Take(n) takes the first n of them.
  std::span<const uint8_t> Waiting() {
    if (position_ == filled_) Refill();
    return {block_.data() + position_, filled_ - position_};
  }
  void Take(std::size_t n) { position_ += n; }
  // Fills `into` as far as the file goes: fewer bytes only at its end or after a failing
  // read. Gives the number of bytes taken.
  std::size_t ReadInto(std::span<uint8_t> into);

  bool PastEnd() const { return pastEnd_; }
  bool Failed() const { return failed_; }

 private:
  bool Refill();

  ReadableFile& file_;
  std::vector<uint8_t> block_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool pastEnd_ = false;
  bool failed_ = false;
};

class BufferedWriter {
 public:
  explicit BufferedWriter(WritableFile& file) : file_(file), block_(kLiteBlockSize) {}

  // Queues one byte; a full block goes out at once. After a failed write further bytes are
  // dropped.
  void Put(uint8_t b) {
    block_[filled_++] = b;
    if (filled_ == kLiteBlockSize) Drain();
  }
  // The free part of the block, never empty; Queue(n) queues its first n bytes.
  std::span<uint8_t> Space() { return {block_.data() + filled_, kLiteBlockSize - filled_}; }
  void Queue(std::size_t n) {
    filled_ += n;
    if (filled_ == kLiteBlockSize) Drain();
  }
  // The same as a Put for each of `bytes`.
  void PutAll(std::span<const uint8_t> bytes);
  // Writes out what is queued and puts the output under its name (forced to the disk
  // first with `forceToDisk`) in place of `replaceable` alone (WritableFile::Commit).
  // Unless kCommitted the output is gone.
  enum class Finished { kCommitted, kFailed, kNameTaken };
  Finished Finish(bool forceToDisk, const std::optional<FileIdentity>& replaceable);
  // Drops what is queued and removes the output.
  void Abandon();

  bool Failed() const { return failed_; }

 private:
  void Drain();

  WritableFile& file_;
  std::vector<uint8_t> block_;
  std::size_t filled_ = 0;
  bool failed_ = false;
};

}  // namespace wex
