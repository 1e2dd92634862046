/*
 * Keeps the pair of files for both encode formats. Open must have returned an empty text before
 * anything else is called, as the other methods use pointers and optionals that it fills last. One
 * Stop or Finish then ends the run.
 */
#include "lite/encode_files.h"

#include "lite/run_report.h"

namespace wex {

std::string EncodeFiles::Open(LiteSession& session) {
  const JobSettings& s = session.settings;
  int error = 0;
  original_ = session.system.OpenExisting(s.OriginalName, error);
  if (!original_) return WithReason(kEncodeOpenError, error);
  if (session.system.SameFile(s.OriginalName, s.EncryptedName)) {
    original_->Close();
    return std::string(kEncodeSameFile);
  }
  // Noted before Create and used only in Finish; when the name is free here, has_value() is false
  // there.
  replaceable_ = session.system.IdentifyEntry(s.EncryptedName);
  container_ = session.system.Create(s.EncryptedName, error);
  if (!container_) {
    original_->Close();
    return WithReason(kEncodeOpenError, error);
  }
  reader_.emplace(*original_);
  writer_.emplace(*container_);
  return {};
}

std::string EncodeFiles::Stop(std::string_view failure) {
  original_->Close();
  writer_->Abandon();
  return std::string(failure);
}

std::string EncodeFiles::Finish() {
  original_->Close();
  return FinishFailure(writer_->Finish(replaceable_.has_value(), replaceable_), kEncodeNameTaken,
                       kEncodeWriteError);
}

}  // namespace wex
