#include "vision/controls/history_window.h"

#include "vision/controls/scroll_bar.h"

namespace wex {

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId) : TWindow(bounds, "", wnNoNumber) {
  Flags = wfClose;
  // Scroll bars on the right and the bottom frame line; the list fills the inside.
  auto* vScrollBar = new TScrollBar(TRect(Size.X - 1, 1, Size.X, Size.Y - 1));
  Insert(vScrollBar);
  auto* hScrollBar = new TScrollBar(TRect(2, Size.Y - 1, Size.X - 2, Size.Y));
  Insert(hScrollBar);
  TRect r = GetExtent();
  r.Grow(-1, -1);
  Viewer = new THistoryViewer(r, hScrollBar, vScrollBar, historyId);
  Insert(Viewer);
}

TPalette THistoryWindow::GetPalette() const { return MakePalette("\x13\x13\x15\x18\x19\x13\x14"); }

std::string THistoryWindow::GetSelection() {
  if (Viewer == nullptr || Viewer->Range == 0) return {};
  return Viewer->GetText(Viewer->Focused, 255);
}

}  // namespace wex
