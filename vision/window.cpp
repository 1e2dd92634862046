/*
 * Runs a framed window's life from construction to destruction, turning commands, keys and
 * broadcasts into closing, zooming, focus moves and selection. The inherited group handler sees
 * each event first, and the window acts on what is left. Flags decides both which commands the
 * window obeys and which ones it enables while selected. Closing frees the object, so windows must
 * be created with new.
 */
#include "vision/window.h"

#include <cstdint>

#include "vision/frame.h"
#include "vision/key_codes.h"

namespace wex {

TWindow::TWindow(const TRect& bounds, std::string title, int number)
    : TGroup(bounds), Number(number), Title(std::move(title)) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  ZoomRect = GetBounds();
  Frame = new TFrame(GetExtent());
  Insert(Frame);
}

void TWindow::Close() {
  if (!Valid(cmClose)) return;
  // Unlinks first, so the owner keeps no pointer to freed memory.
  if (Owner != nullptr) Owner->Delete(this);
  delete this;
}

std::string TWindow::GetTitle(int) {
  return Title;
}

TPalette TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return MakePalette("\x10\x11\x12\x13\x14\x15\x16\x17");
    case wpGrayWindow:
      return MakePalette("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F");
    // Also catches wpBlueWindow and out-of-range values.
    default:
      return MakePalette("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F");
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    // A null InfoPtr addresses whichever window receives the command; otherwise it must point to
    // this one.
    const bool forMe = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
    switch (event.Message.Command) {
      case cmClose:
        if ((Flags & wfClose) && forMe) {
          ClearEvent(event);
          if (!(State & sfModal)) {
            Close();  // destroys this window: nothing may follow
            return;
          }
          // A modal window stays alive and queues cmCancel instead.
          event.What = evCommand;
          event.Message.Command = cmCancel;
          event.Message.InfoPtr = nullptr;
          PutEvent(event);
          ClearEvent(event);
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && forMe) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
             event.Message.InfoPtr == reinterpret_cast<void*>(intptr_t(Number)) &&
             (Options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if (state == sfSelected) {
    // Re-enters this method, but sfActive fails the test above, so the recursion stops there.
    SetState(sfActive, enable);
    TCommandSet commands{cmNext, cmPrev};
    if (Flags & (wfGrow | wfMove)) commands.EnableCmd(cmResize);
    if (Flags & wfClose) commands.EnableCmd(cmClose);
    if (Flags & wfZoom) commands.EnableCmd(cmZoom);
    if (enable)
      EnableCommands(commands);
    else
      DisableCommands(commands);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TGroup::SizeLimits(min, max);
  // Must follow the base call, whose max is kept.
  min = MinWinSize;
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // At 40x10 with max 80x23, the first zoom saves the bounds and fills; the second restores them.
  if (Size != max) {
    ZoomRect = GetBounds();
    TRect r(0, 0, max.X, max.Y);
    Locate(r);
  } else {
    TRect r = ZoomRect;
    Locate(r);
  }
}

}  // namespace wex
