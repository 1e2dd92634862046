#pragma once
// TDialog: a window with the gray dialog palette, flags move and close, no number. Esc is
// turned into cmCancel and Enter into a cmDefault broadcast (whose default button presses);
// cmOK, cmCancel, cmYes and cmNo end the dialog with that command while it is modal.
#include <string>

#include "vision/window.h"

namespace wex {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string title);
  TPalette GetPalette() const override;  // dialog entry n -> application entry 31 + n
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;  // cmCancel is always valid
};

}  // namespace wex
