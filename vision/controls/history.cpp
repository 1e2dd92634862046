/*
 * Opens a modal list of earlier entries over an input line and copies the chosen one back.
 * HandleEvent focuses the line, records its text, runs the window and, on cmOK, replaces
 * Link->Data; broadcasts only record the text.
 */
#include "vision/controls/history.h"

#include <memory>

#include "vision/controls/control_keys.h"
#include "vision/controls/history_list.h"
#include "vision/controls/history_window.h"
#include "vision/controls/input_line.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

THistory::THistory(const TRect& bounds, TInputLine* link, uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveCStr(0, kIcon, GetColor(0x0102));
  WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette THistory::GetPalette() const { return MakePalette("\x16\x17"); }

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* p = new THistoryWindow(bounds, HistoryId);
  p->HelpCtx = Link->HelpCtx;
  return p;
}

void THistory::RecordHistory(const std::string& s) { HistoryAdd(HistoryId, s); }

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (Link == nullptr) return;
  const bool open = event.What == evMouseDown ||
                    (event.What == evKeyDown && CtrlToArrow(event.KeyDown.KeyCode) == kbDown &&
                     (Link->State & sfFocused) != 0);
  if (open) {
    // If the line cannot take the focus, no window opens, but the event is still consumed.
    if (!Link->Focus()) {
      ClearEvent(event);
      return;
    }
    // Must come before the window is built, because the viewer counts its entries while it is
    // constructed.
    RecordHistory(Link->Data);
    // From one column left of the line to one right of it, the top frame line on the row
    // above the line, 8 rows high, within the owner.
    TRect r = Link->GetBounds();
    // A line at (10,5)-(30,6) gives (9,4)-(31,12) before clipping to the owner.
    r.A.X--;
    r.B.X++;
    r.A.Y--;
    r.B.Y = r.A.Y + 8;
    if (Owner != nullptr) r.Intersect(Owner->GetExtent());
    std::unique_ptr<THistoryWindow> window(InitHistoryWindow(r));
    const uint16_t c = Owner != nullptr ? Owner->ExecView(window.get()) : uint16_t(cmCancel);
    if (c == cmOK) {
      std::string chosen = window->GetSelection();
      if (int(chosen.size()) > Link->MaxLen) chosen.resize(std::size_t(Link->MaxLen));
      Link->Data = chosen;
      // Also resets the cursor and scroll position, which could lie beyond the end of a shorter
      // new text.
      Link->SelectAll(true);
      Link->DrawView();
    }
    window.reset();
    ClearEvent(event);
  } else if (event.What == evBroadcast) {
    if ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
        event.Message.Command == cmRecordHistory)
      RecordHistory(Link->Data);
  }
}

}  // namespace wex
