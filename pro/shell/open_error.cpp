/*
 * Picks one of three boxes for a failed open: one for a name the program cannot write, the
 * standard box, or a wider one when the text needs more rows than that has.
 */
#include "pro/shell/open_error.h"

#include "engine/runs/run_messages.h"
#include "platform/os/directory.h"
#include "platform/os/error_reason.h"
#include "vision/controls/message_box.h"
#include "vision/controls/static_text_layout.h"

namespace wex {

namespace {

// The standard message box's text area.
constexpr int kStandardTextWidth = 35;
constexpr int kStandardTextRows = 4;

}  // namespace

void ReportOpenError(const std::string& name, int error) {
  if (NamesUnrepresentableEntry(name)) {
    MessageBox("\"" + name + "\" contains characters that this program cannot use.",
               mfError | mfOKButton);
    return;
  }
  std::string text = "  Error opening file:\r\r\"" + name + "\"";
  if (error != 0) text += "\r(" + ErrorReason(error) + ")";
  // A short name with a reason just fits: heading, blank row, name and reason make four. The limit
  // of five lets an overflow show in the count.
  const std::size_t rows = LayoutStaticText(text, kStandardTextWidth, kStandardTextRows + 1).size();
  if (rows <= std::size_t(kStandardTextRows)) {
    MessageBox(text, mfError | mfOKButton);
    return;
  }
  const RunRect wide = WideBoxRect(text);
  MessageBoxRect(TRect(wide.Left, wide.Top, wide.Right, wide.Bottom), text, mfError | mfOKButton);
}

}  // namespace wex
