/*
 * Builds a framed window around a help viewer and two scroll bars that take keys, and settles how
 * it closes while modal. The bars are made first because the viewer's constructor already sets
 * their values and ranges.
 */
#include "vision/help_view/help_window.h"

#include "vision/help_view/help_viewer.h"
#include "vision/help_view/keyboard_scroll_bar.h"

namespace wex {

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context)
    : TWindow(TRect(0, 0, kWidth, kHeight), "Help", wnNoNumber) {
  Options |= ofCentered;
  auto* hBar = new TKeyboardScrollBar(TRect(2, Size.Y - 1, Size.X - 2, Size.Y));
  Insert(hBar);
  auto* vBar = new TKeyboardScrollBar(TRect(Size.X - 1, 1, Size.X, Size.Y - 1));
  Insert(vBar);
  TRect r = GetExtent();
  r.Grow(-2, -1);
  Viewer = new THelpViewer(r, hBar, vBar, std::move(file), context);
  Insert(Viewer);
}

void THelpWindow::HandleEvent(TEvent& event) {
  const bool forMe = event.What == evCommand && event.Message.Command == cmClose &&
                     (event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this);
  if (forMe && (State & sfModal) != 0 && (Flags & wfClose) != 0) {
    // Returning here keeps TWindow from handling the same close again; the command is taken only
    // when it names this window or none.
    ClearEvent(event);
    EndModal(cmClose);
    return;
  }
  TWindow::HandleEvent(event);
}

TPalette THelpWindow::GetPalette() const {
  return MakePalette("\x40\x41\x42\x43\x44\x45\x46\x47");
}

}  // namespace wex
