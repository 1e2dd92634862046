/*
 * Shows a range of text items column by column and lets the user move a focused item by key,
 * mouse, wheel or scroll bar. Each of these input paths in HandleEvent ends in FocusItemNum, which
 * clamps the item to the range; FocusItem then stores it, tells the vertical bar and shifts
 * TopItem until the item is visible. Neither of them redraws, so the event code calls DrawView
 * afterwards. Draw reads Focused, TopItem, Range and the horizontal bar's Value afresh and asks
 * GetText for each visible item.
 */
#include "vision/controls/list_viewer.h"

#include <algorithm>

#include "vision/controls/control_keys.h"
#include "vision/controls/scroll_bar.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(numCols, 1)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  if (VScrollBar != nullptr) {
    // A page step in a single column keeps one old line in view; with several columns a page is
    // the whole view and an arrow step is one column.
    if (NumCols == 1) VScrollBar->SetStep(Size.Y - 1, 1);
    else VScrollBar->SetStep(Size.Y * NumCols, Size.Y);
  }
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size.X / NumCols, 1);
}

TPalette TListViewer::GetPalette() const { return MakePalette("\x1A\x1A\x1B\x1C\x1D"); }

void TListViewer::Draw() {
  const bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const uint8_t normal = uint8_t(active ? GetColor(1) : GetColor(2));
  const uint8_t focusedColor = uint8_t(GetColor(3));
  const uint8_t selectedColor = uint8_t(GetColor(4));
  const uint8_t dividerColor = uint8_t(GetColor(5));
  const int indent = HScrollBar != nullptr ? HScrollBar->Value : 0;
  // One cell more than the share of each column: the divider of the last column falls
  // just outside the view.
  const int colWidth = Size.X / NumCols + 1;
  for (int i = 0; i < Size.Y; ++i) {
    TDrawBuffer b;
    for (int j = 0; j < NumCols; ++j) {
      // Items run down a column before the next begins: with 5 rows and TopItem 10, row 2 of
      // column 1 is item 17.
      const int item = j * Size.Y + i + TopItem;
      const int curCol = j * colWidth;
      uint8_t color = normal;
      // The Range test keeps an empty list, where item 0 may equal Focused, from showing a focus
      // bar.
      if (active && item == Focused && Range > 0) {
        color = focusedColor;
        SetCursor(curCol + 1, i);
      } else if (item < Range && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(curCol, ' ', color, colWidth);
      if (item < Range) {
        // Asks for the scrolled-off characters too, since they are cut off below; the size test
        // also matters because substr throws when its start is past the end.
        const std::string text = GetText(item, colWidth + indent);
        if (int(text.size()) > indent)
          b.MoveStr(curCol + 1, std::string_view(text).substr(std::size_t(indent), std::size_t(colWidth - 2)), color);
      }
      b.MoveChar(curCol + colWidth - 1, kDivider, dividerColor, 1);
    }
    WriteLine(0, i, Size.X, 1, b);
  }
}

void TListViewer::FocusItem(int item) {
  Focused = item;
  // Focused is set first, so a change broadcast arriving during SetValue already finds the new
  // item.
  if (VScrollBar != nullptr) VScrollBar->SetValue(item);
  const int page = Size.Y * NumCols;
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % Size.Y;
  } else if (item >= TopItem + page) {
    // Several columns scroll by whole columns: with 5 rows, 2 columns and item 12, TopItem becomes
    // 12 - 2 - 5 = 5, putting the item in the last column.
    TopItem = NumCols == 1 ? item - Size.Y + 1 : item - item % Size.Y - Size.Y * (NumCols - 1);
  }
  TopItem = std::max(TopItem, 0);
}

void TListViewer::FocusItemNum(int item) {
  if (Range <= 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

std::string TListViewer::GetText(int, int) { return {}; }

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int range) {
  Range = range;
  if (Focused >= range) Focused = 0;
  // The bar's values are item indexes, so its maximum is range - 1, held at 0 for an empty list.
  if (VScrollBar != nullptr) VScrollBar->SetParams(Focused, 0, std::max(range - 1, 0), VScrollBar->PgStep, VScrollBar->ArStep);
  DrawView();
}

void TListViewer::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive | sfFocused)) != 0) DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // Read before the loop because MouseEvent overwrites the event.
    const bool twice = event.Mouse.Double;
    do {
      const TPoint mouse = MakeLocal(event.Mouse.Where);
      if (GetExtent().Contains(mouse)) {
        const int colWidth = Size.X / NumCols + 1;
        // Inverts Draw's layout; a click past the last item lands on the last one.
        FocusItemNum(TopItem + mouse.Y + (mouse.X / colWidth) * Size.Y);
      } else if (event.What == evMouseAuto) {
        // Scroll while the mouse is held above or below the list.
        FocusItemNum(mouse.Y < 0 ? Focused - 1 : Focused + 1);
      }
      DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (twice && Range > 0) SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  if (event.What == evMouseWheel) {
    const int step = NumCols == 1 ? TScrollBar::kWheelArrows : Size.Y;
    FocusItemNum(Focused + event.Mouse.Wheel * step);
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown) {
    const int page = Size.Y * NumCols;
    int item;
    switch (CtrlToArrow(event.KeyDown.KeyCode)) {
      case kbUp: item = Focused - 1; break;
      case kbDown: item = Focused + 1; break;
      case kbRight:
        // Returning without ClearEvent leaves the key to other views.
        if (NumCols == 1) return;
        item = Focused + Size.Y;
        break;
      case kbLeft:
        if (NumCols == 1) return;
        item = Focused - Size.Y;
        break;
      case kbPgDn: item = Focused + page; break;
      case kbPgUp: item = Focused - page; break;
      case kbHome: item = TopItem; break;
      case kbEnd: item = TopItem + page - 1; break;
      case kbCtrlPgDn: item = Range - 1; break;
      case kbCtrlPgUp: item = 0; break;
      default:
        if (event.KeyDown.CharCode == ' ' && Focused < Range) {
          SelectItem(Focused);
          item = Focused;
        } else {
          return;
        }
    }
    FocusItemNum(item);
    DrawView();
    ClearEvent(event);
    return;
  }
  if (event.What == evBroadcast && (Options & ofSelectable) != 0) {
    if (event.Message.Command == cmScrollBarClicked &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
      Select();
    } else if (event.Message.Command == cmScrollBarChanged) {
      // A null InfoPtr would equal a missing bar, hence the second test.
      if (event.Message.InfoPtr == VScrollBar && VScrollBar != nullptr) {
        FocusItemNum(VScrollBar->Value);
        DrawView();
      } else if (event.Message.InfoPtr == HScrollBar && HScrollBar != nullptr) {
        DrawView();
      }
    }
  }
}

}  // namespace wex
