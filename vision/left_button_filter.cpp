#include "vision/left_button_filter.h"

namespace wex {

bool TLeftButtonFilter::Keep(TEvent& event) {
  const bool left = (event.Mouse.Buttons & mbLeftButton) != 0;
  switch (event.What) {
    case evMouseDown:
      // Another button pressed while the left one is held leaves the left one's drag as it
      // is. A press of the left alone starts a drag, also after a release that never
      // arrived (it came while a run read the keyboard).
      if (event.Mouse.Buttons != mbLeftButton) return false;
      leftDown_ = true;
      return true;
    case evMouseMove:
    case evMouseAuto:
      if (!left) leftDown_ = false;  // released where its release was not seen
      if (!leftDown_) return false;
      event.Mouse.Buttons = mbLeftButton;
      return true;
    case evMouseUp:
      // Only the release of the left button itself: the other buttons' leave it held.
      if (!leftDown_ || left) return false;
      leftDown_ = false;
      event.Mouse.Buttons = 0;
      return true;
    case evMouseWheel:
      event.Mouse.Buttons &= mbLeftButton;
      return true;
    default:
      return true;
  }
}

}  // namespace wex
