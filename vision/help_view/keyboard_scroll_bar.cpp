/*
 * Gives a scroll bar its own keys. The base class sees each event first; a key that remains is
 * turned into a new value according to the bar's direction, stored with SetValue and cleared.
 */
#include "vision/help_view/keyboard_scroll_bar.h"

#include "vision/controls/control_keys.h"
#include "vision/key_codes.h"

namespace wex {

TKeyboardScrollBar::TKeyboardScrollBar(const TRect& bounds) : TScrollBar(bounds) {
  Options |= ofPostProcess;
}

void TKeyboardScrollBar::HandleEvent(TEvent& event) {
  TScrollBar::HandleEvent(event);
  if (event.What != evKeyDown || (State & sfVisible) == 0) return;
  int value = Value;
  // Mapping control keys to arrows first lets one switch serve both key sets.
  const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
  if (IsVertical()) {
    switch (key) {
      case kbUp:
        // Steps are added in both directions, so the sign has to come from ScrollStep.
        value += ScrollStep(sbUpArrow);
        break;
      case kbDown:
        value += ScrollStep(sbDownArrow);
        break;
      case kbPgUp:
        value += ScrollStep(sbPageUp);
        break;
      case kbPgDn:
        value += ScrollStep(sbPageDown);
        break;
      case kbCtrlPgUp:
        value = Min;
        break;
      case kbCtrlPgDn:
        value = Max;
        break;
      default:
        // Leaving without clearing lets the key go on, for instance to the other bar.
        return;
    }
  } else {
    switch (key) {
      case kbLeft:
        value += ScrollStep(sbLeftArrow);
        break;
      case kbRight:
        value += ScrollStep(sbRightArrow);
        break;
      case kbCtrlLeft:
        value += ScrollStep(sbPageLeft);
        break;
      case kbCtrlRight:
        value += ScrollStep(sbPageRight);
        break;
      case kbHome:
        value = Min;
        break;
      case kbEnd:
        value = Max;
        break;
      default:
        return;
    }
  }
  SetValue(value);
  ClearEvent(event);
}

}  // namespace wex
