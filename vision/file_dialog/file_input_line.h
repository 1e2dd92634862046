#pragma once
// TFileInputLine: the name line of the file dialog. While it is not selected it follows the
// file list: it shows the focused entry's name, a directory as "name/" followed by the
// dialog's wildcard.
#include "vision/controls/input_line.h"

namespace wex {

class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int maxLen);
  void HandleEvent(TEvent& event) override;
};

}  // namespace wex
