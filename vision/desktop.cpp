/*
 * Puts a background beneath the windows, passes its own selection on to the current window as
 * sfActive, and turns cmNext and cmPrev into changes of window.
 */
#include "vision/desktop.h"

#include "vision/background.h"

namespace wex {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = new TBackground(GetExtent(), DefaultBkgrnd);
  Insert(Background);
}

void TDeskTop::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if (state == sfSelected && Current != nullptr && (Current->State & sfSelected) != 0)
    Current->SetState(sfActive, enable);
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmNext:
      FocusNext(false);
      ClearEvent(event);
      break;
    case cmPrev:
      // Sends the current window behind the others but keeps it above the background, provided it
      // agrees to give up the focus.
      if (Current != nullptr && Valid(cmReleasedFocus)) Current->PutInFrontOf(Background);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

}  // namespace wex
