#pragma once
// The two files of an encode run, in either format: the original opened for reading, and the
// container started, which appears under its name only once it is complete.
#include <memory>
#include <string_view>

#include "lite/lite_session.h"

namespace wex {

struct EncodeFiles {
  std::unique_ptr<ReadableFile> Original;
  std::unique_ptr<WritableFile> Container;
  bool Replacing = false;  // a file of the container's name was there
};

// Opens both, or gives the failure to report with nothing left open: an original that does
// not open, a container that is the original itself (creating it would empty the original
// before it is read), a container that cannot be created.
std::string_view OpenEncodeFiles(LiteSession& session, EncodeFiles& files);

}  // namespace wex
