/*
 * Lets the runs handle single bytes while the files are accessed a block at a time. A failure is a
 * flag that stays set: Refill leaves the file alone after a failed read or its end, Drain after a
 * failed write, and Finish then discards the output instead of committing it.
 */
#include "lite/buffered_file.h"

#include <algorithm>

namespace wex {

bool BufferedReader::Refill() {
  // Both go to 0 before any return, so that Waiting is empty and Next gives 0 once the file has
  // ended or failed.
  position_ = 0;
  filled_ = 0;
  if (failed_ || pastEnd_) return false;
  const std::optional<std::size_t> got = file_.Read(block_);
  if (!got) {
    failed_ = true;
    return false;
  }
  if (*got == 0) {
    pastEnd_ = true;
    return false;
  }
  filled_ = *got;
  return true;
}

std::size_t BufferedReader::ReadInto(std::span<uint8_t> into) {
  std::size_t got = 0;
  while (got < into.size()) {
    const std::span<const uint8_t> waiting = Waiting();
    if (waiting.empty()) break;
    const std::size_t n = std::min(waiting.size(), into.size() - got);
    std::copy_n(waiting.begin(), n, into.begin() + std::ptrdiff_t(got));
    Take(n);
    got += n;
  }
  return got;
}

void BufferedWriter::PutAll(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const std::span<uint8_t> space = Space();
    const std::size_t n = std::min(space.size(), bytes.size());
    std::copy_n(bytes.begin(), n, space.begin());
    Queue(n);
    bytes = bytes.subspan(n);
  }
}

void BufferedWriter::Drain() {
  if (!failed_ && filled_ > 0 && !file_.Write(std::span(block_.data(), filled_))) failed_ = true;
  // Emptied even when the write failed, so that Put and Space still find room; those bytes are
  // dropped.
  filled_ = 0;
}

BufferedWriter::Finished BufferedWriter::Finish(bool forceToDisk,
                                                const std::optional<FileIdentity>& replaceable) {
  Drain();
  if (failed_) {
    file_.Discard();
    return Finished::kFailed;
  }
  const CommitResult result = file_.Commit(forceToDisk, replaceable);
  if (result.ok()) return Finished::kCommitted;
  failed_ = true;
  return result.NameTaken() ? Finished::kNameTaken : Finished::kFailed;
}

void BufferedWriter::Abandon() {
  filled_ = 0;
  file_.Discard();
}

}  // namespace wex
