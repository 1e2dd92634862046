/*
 * Compares the names first and shows the box only for a match; the 1 returned afterwards tells the
 * caller to refuse the run.
 */
#include "pro/shell/distinct_files.h"

#include "platform/os/path_expansion.h"
#include "vision/controls/message_box.h"

namespace wex {

int CheckDistinctFiles(const std::string& source, const std::string& destination) {
  if (!SameFile(source, destination)) return 0;
  MessageBox(
      "   Source- and destination file"
      "\r"
      "        must not be equal !",
      mfError | mfOKButton);
  return 1;
}

}  // namespace wex
