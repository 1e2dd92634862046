/*
 * Lists the entries of one history id and turns keys and double clicks into the result of the
 * modal window. The entry count is read once, at construction, while texts are fetched from the
 * shared store when asked for.
 */
#include "vision/controls/history_viewer.h"

#include <algorithm>

#include "vision/controls/history_list.h"
#include "vision/controls/scroll_bar.h"
#include "vision/key_codes.h"

namespace wex {

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  SetRange(HistoryCount(historyId));
  // Entry 0 is the text the line held when the window opened: start on the one before it.
  if (Range > 1) FocusItem(1);
  // A longest entry of 30 characters in a 20-cell view gives a maximum of 13.
  if (HScrollBar != nullptr) HScrollBar->SetRange(0, HistoryWidth() - Size.X + 3);
}

TPalette THistoryViewer::GetPalette() const { return MakePalette("\x06\x06\x07\x06\x06"); }

std::string THistoryViewer::GetText(int item, int maxLen) {
  std::string s = HistoryStr(HistoryId, item);
  // A negative maxLen yields an empty text; without the clamp the cast would make it a huge size.
  if (int(s.size()) > maxLen) s.resize(std::size_t(std::max(maxLen, 0)));
  return s;
}

int THistoryViewer::HistoryWidth() const {
  int width = 0;
  const int n = HistoryCount(HistoryId);
  for (int i = 0; i < n; ++i) width = std::max(width, int(HistoryStr(HistoryId, i).size()));
  return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
  // Tested before the base class, whose mouse loop would otherwise consume the double click.
  if ((event.What == evMouseDown && event.Mouse.Double) ||
      (event.What == evKeyDown && event.KeyDown.KeyCode == kbEnter)) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) ||
             (event.What == evCommand && event.Message.Command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

}  // namespace wex
