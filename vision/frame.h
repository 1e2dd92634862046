#pragma once
// TFrame: the frame of a window, covering the whole window rectangle. Active: double line,
// the close icon [■] (wfClose), the zoom icon (wfZoom), the resize corner (wfGrow);
// passive: single line. The window's title is centred on the top line, the window number
// near the right end. Mouse: the close icon closes, dragging the top line moves the window
// (wfMove), dragging the corner sizes it (wfGrow), a double click on the top line zooms.
#include "vision/view.h"

namespace wex {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void Draw() override;
  TPalette GetPalette() const override;  // 1 1 2 2 3
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
};

}  // namespace wex
