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
