#pragma once
// The two files of an encode run, in either format, with their buffered access: the original
// opened for reading, and the container started, which appears under its name only once it
// is complete.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lite/buffered_file.h"
#include "lite/lite_session.h"
#include "platform/os/file_identity.h"

namespace wex {

class EncodeFiles {
 public:
  // Opens both, or gives the failure to report (with the system's reason where the row holds
  // it) with nothing left open: an original that does not open, a container that is the
  // original itself (creating it would empty the original before it is read), a container
  // that cannot be created.
  std::string Open(LiteSession& session);

  ReadableFile& Original() { return *original_; }
  BufferedReader& Reader() { return *reader_; }
  BufferedWriter& Writer() { return *writer_; }

  // Ends a run early: the original closed, the unfinished container removed. Gives
  // `failure` back.
  std::string Stop(std::string_view failure);
  // Ends a complete run: the original closed, the container under its name, replacing only
  // what stood there when the run began. Gives the failure to report, or an empty text.
  std::string Finish();

 private:
  std::unique_ptr<ReadableFile> original_;
  std::unique_ptr<WritableFile> container_;
  // What stood under the container's name when the run began (the main screen warned of
  // it): the only entry the container may replace.
  std::optional<FileIdentity> replaceable_;
  std::optional<BufferedReader> reader_;
  std::optional<BufferedWriter> writer_;
};

}  // namespace wex
