#pragma once
// TKeyboardScrollBar: a scroll bar that also takes its keys, in the post-process phase, so
// that the keys the focused view leaves reach it. Vertical: Up and Down step, PgUp and
// PgDn page, Ctrl+PgUp and Ctrl+PgDn go to the top and the bottom. Horizontal: Left and
// Right step, Ctrl+Left and Ctrl+Right page, Home and End go to the leftmost and the
// rightmost position. The WordStar control keys count as the cursor keys they stand for.
#include "vision/controls/scroll_bar.h"

namespace wex {

class TKeyboardScrollBar : public TScrollBar {
 public:
  explicit TKeyboardScrollBar(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
};

}  // namespace wex
