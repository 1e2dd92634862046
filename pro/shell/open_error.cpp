/*
 * Chooses between two error boxes for a file that cannot be opened; the early return keeps the
 * general message from following the specific one.
 */
#include "pro/shell/open_error.h"

#include "platform/os/directory.h"
#include "vision/controls/message_box.h"

namespace wex {

void ReportOpenError(const std::string& name) {
  if (NamesUnrepresentableEntry(name)) {
    MessageBox("\"" + name + "\" contains characters that this program cannot use.",
               mfError | mfOKButton);
    return;
  }
  MessageBox(
      "  Error opening file:"
      "\r\r"
      "\"" +
          name + "\"",
      mfError | mfOKButton);
}

}  // namespace wex
