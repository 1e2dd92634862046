#include "pro/shell/open_error.h"

#include "vision/controls/message_box.h"

namespace wex {

void ReportOpenError(const std::string& name) {
  MessageBox(
      "  Error opening file:"
      "\r\r"
      "\"" +
          name + "\"",
      mfError | mfOKButton);
}

}  // namespace wex
