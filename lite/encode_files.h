#pragma once
// The two files of an encode run, in either format: the original opened for reading, and the
// container started, which appears under its name only once it is complete.
#include <memory>
#include <optional>
#include <string>

#include "lite/lite_session.h"
#include "platform/os/file_identity.h"

namespace wex {

struct EncodeFiles {
  std::unique_ptr<ReadableFile> Original;
  std::unique_ptr<WritableFile> Container;
  // What stood under the container's name when the run began (the main screen warned of
  // it): the only entry the container may replace.
  std::optional<FileIdentity> Replaceable;
};

// Opens both, or gives the failure to report (with the system's reason where the row holds
// it) with nothing left open: an original that does not open, a container that is the
// original itself (creating it would empty the original before it is read), a container
// that cannot be created.
std::string OpenEncodeFiles(LiteSession& session, EncodeFiles& files);

}  // namespace wex
