/*
 * Moves whole blocks between the files and the buffers; once failed_ or pastEnd_ is set, no
 * further read or write is tried.
 */
#include "lite/buffered_file.h"

namespace wex {

bool BufferedReader::Refill() {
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

void BufferedWriter::Drain() {
  if (!failed_ && filled_ > 0 && !file_.Write(std::span(block_.data(), filled_))) failed_ = true;
  // Emptied after a failure too, so that Put and Space always find room.
  filled_ = 0;
}

bool BufferedWriter::Finish(bool forceToDisk) {
  Drain();
  if (failed_) {
    file_.Discard();
    return false;
  }
  if (!file_.Commit(forceToDisk)) failed_ = true;
  return !failed_;
}

void BufferedWriter::Abandon() {
  filled_ = 0;
  file_.Discard();
}

}  // namespace wex
