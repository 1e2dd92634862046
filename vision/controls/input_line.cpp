/*
 * Edits one line of text in a sideways scrolling view. FirstPos is the character shown in column
 * 1, CurPos the cursor, and SelStart up to but not including SelEnd the selection, whose fixed end
 * while extending is anchor_. A key first changes the text or cursor, then the selection is
 * recomputed, then the scroll position is corrected and the line redrawn; that order matters
 * because each step reads the result of the one before.
 */
#include "vision/controls/input_line.h"

#include <algorithm>
#include <cstring>

#include "platform/input/input_event.h"
#include "vision/controls/control_keys.h"
#include "vision/key_codes.h"

namespace wex {

namespace {
constexpr uint8_t kCtrlY = 0x19;  // compared by character: the scan code depends on the keyboard

// Scan codes of the keys that Shift turns into selecting keys: Home, Left, Right, End.
bool IsSelectingPadKey(uint8_t scanCode) {
  return scanCode == 0x47 || scanCode == 0x4B || scanCode == 0x4D || scanCode == 0x4F;
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen) : TView(bounds), MaxLen(maxLen) {
  State |= sfCursorVis;
  Options |= ofSelectable;
}

std::size_t TInputLine::DataSize() { return std::size_t(MaxLen) + 1; }

void TInputLine::GetData(void* rec) {
  char* out = static_cast<char*>(rec);
  const std::size_t n = std::min(Data.size(), std::size_t(MaxLen));
  std::memcpy(out, Data.data(), n);
  // Fills everything after the text, which is at least one byte, so the record is terminated and
  // holds no old contents.
  std::memset(out + n, 0, DataSize() - n);
}

void TInputLine::SetData(const void* rec) {
  const char* in = static_cast<const char*>(rec);
  // Reads at most MaxLen bytes, so a record filled to the limit needs no terminator to be read
  // correctly.
  Data.assign(in, strnlen(in, std::size_t(MaxLen)));
  SelectAll(true);
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  // The 2 stands for the edge columns: at width 10 and FirstPos 0, 8 characters fit (10 > 10
  // fails), while 9 can scroll.
  if (delta > 0) return int(Data.size()) - FirstPos + 2 > Size.X;
  return false;
}

void TInputLine::Draw() {
  const bool focused = (State & sfFocused) != 0;
  const uint8_t color = uint8_t(focused ? GetColor(2) : GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  if (FirstPos < int(Data.size()))
    b.MoveStr(1, std::string_view(Data).substr(std::size_t(FirstPos), std::size_t(std::max(Size.X - 2, 0))), color);
  if (CanScroll(1)) b.MoveChar(Size.X - 1, kRightArrow, uint8_t(GetColor(4)), 1);
  if (focused) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, uint8_t(GetColor(4)), 1);
    const int l = std::max(SelStart - FirstPos, 0);
    // The selection is clipped to the visible text: 3 to 9 with FirstPos 5 and width 12 gives l =
    // 0 and r = 4, so columns 1 to 4 are marked.
    const int r = std::min(SelEnd - FirstPos, Size.X - 2);
    if (l < r) b.MoveChar(l + 1, 0, uint8_t(GetColor(3)), r - l);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

TPalette TInputLine::GetPalette() const { return MakePalette("\x13\x13\x14\x15"); }

int TInputLine::MouseDelta(const TEvent& event) const {
  const TPoint mouse = MakeLocal(event.Mouse.Where);
  if (mouse.X <= 0) return -1;
  if (mouse.X >= Size.X - 1) return 1;
  return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
  const TPoint mouse = MakeLocal(event.Mouse.Where);
  // Column 4 with FirstPos 5 is character 8; the clamp sends clicks past the text to its end.
  const int pos = std::max(mouse.X, 1) + FirstPos - 1;
  return std::clamp(pos, 0, int(Data.size()));
}

void TInputLine::AdjustSelectBlock() {
  SelStart = std::min(CurPos, anchor_);
  SelEnd = std::max(CurPos, anchor_);
}

void TInputLine::DeleteSelect() {
  if (SelStart < SelEnd) {
    Data.erase(std::size_t(SelStart), std::size_t(SelEnd - SelStart));
    // SelStart and SelEnd still describe the removed range here; HandleEvent recomputes them after
    // the key.
    CurPos = SelStart;
  }
}

void TInputLine::KeepCursorInView() {
  if (FirstPos > CurPos) FirstPos = CurPos;
  // The smallest FirstPos that shows the cursor: at width 10 and CurPos 12 it is 4, which puts the
  // cursor in column 9, the last one.
  const int first = CurPos - Size.X + 2;
  if (FirstPos < first) FirstPos = first;
}

void TInputLine::SelectAll(bool enable) {
  CurPos = 0;
  FirstPos = 0;
  SelStart = 0;
  SelEnd = enable ? int(Data.size()) : 0;
  DrawView();
}

void TInputLine::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Losing the state passes enable = false, which drops the selection and scrolls back to the
  // start.
  if ((state & sfSelected) != 0 || ((state & sfActive) != 0 && (State & sfSelected) != 0)) SelectAll(enable);
  else if ((state & sfFocused) != 0) DrawView();  // the selection and ◄ show only while focused
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((State & sfSelected) == 0) return;

  if (event.What == evMouseDown) {
    const int delta = MouseDelta(event);
    if (CanScroll(delta)) {
      // Holding the button on an edge arrow scrolls.
      do {
        if (CanScroll(delta)) {
          FirstPos += delta;
          DrawView();
        }
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.Mouse.Double) {
      SelectAll(true);
    } else {
      // The anchor stays where the button went down, so a plain click gives an empty selection and
      // dragging extends it either way.
      anchor_ = MousePos(event);
      do {
        if (event.What == evMouseAuto) {
          const int d = MouseDelta(event);
          if (CanScroll(d)) FirstPos += d;
        }
        CurPos = MousePos(event);
        AdjustSelectBlock();
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;

  const uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
  const bool extend = IsSelectingPadKey(uint8_t(key >> 8)) && (event.KeyDown.ShiftState & kShift) != 0;
  // The end opposite the cursor stays fixed, so this must run before CurPos moves. With 2 to 5
  // selected and the cursor at 5, the anchor is 2 and Shift+Left leaves 2 to 4.
  if (extend) anchor_ = CurPos == SelEnd ? SelStart : SelEnd;
  const int len = int(Data.size());
  switch (key) {
    case kbLeft:
      if (CurPos > 0) --CurPos;
      break;
    case kbRight:
      if (CurPos < len) ++CurPos;
      break;
    case kbHome:
      CurPos = 0;
      break;
    case kbEnd:
      CurPos = len;
      break;
    case kbBack:
      if (CurPos > 0) {
        Data.erase(std::size_t(CurPos - 1), 1);
        --CurPos;
        // Scrolling back along with the deletion keeps the cursor in the same column while text is
        // hidden on the left.
        if (FirstPos > 0) --FirstPos;
      }
      break;
    case kbDel:
      // Without a selection, the character at the cursor becomes one, so both cases go through
      // DeleteSelect; at the end of the text nothing is deleted.
      if (SelStart == SelEnd && CurPos < len) {
        SelStart = CurPos;
        SelEnd = CurPos + 1;
      }
      DeleteSelect();
      break;
    case kbIns:
      if ((State & sfCursorIns) != 0) NormalCursor();
      else BlockCursor();
      break;
    default: {
      const uint8_t ch = event.KeyDown.CharCode;
      if (ch >= ' ' && event.KeyDown.KeyCode == key) {
        if ((State & sfCursorIns) != 0) {
          // Removing the old character before the length check lets a full line still be
          // overwritten.
          if (CurPos < int(Data.size())) Data.erase(std::size_t(CurPos), 1);
        } else {
          DeleteSelect();
        }
        // On a full line the character is dropped, but the key is still consumed below.
        if (int(Data.size()) < MaxLen) {
          if (FirstPos > CurPos) FirstPos = CurPos;
          Data.insert(std::size_t(CurPos), 1, char(ch));
          ++CurPos;
        }
      } else if (ch == kCtrlY) {
        Data.clear();
        CurPos = 0;
      } else {
        return;  // not an editing key: leave it to the other views
      }
    }
  }
  if (extend) {
    AdjustSelectBlock();
  } else {
    SelStart = CurPos;
    SelEnd = CurPos;
  }
  KeepCursorInView();
  DrawView();
  ClearEvent(event);
}

}  // namespace wex
