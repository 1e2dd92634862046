/*
 * Draws a scroll bar and turns clicks, thumb drags and wheel notches into changes of Value. Every
 * such change ends in SetParams, which keeps Value between Min and Max, redraws the bar and
 * broadcasts the change to the owner. GetPos maps Value to a thumb cell for both drawing and hit
 * testing, so that a click meets what is shown; the end of a drag applies the inverse mapping.
 */
#include "vision/controls/scroll_bar.h"

#include <algorithm>

#include "vision/group.h"

namespace wex {

namespace {
constexpr std::array<uint8_t, 5> kVerticalChars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};    // ▲ ▼ ▒ ■ ▓
constexpr std::array<uint8_t, 5> kHorizontalChars = {0x11, 0x10, 0xB1, 0xFE, 0xB2};  // ◄ ► ▒ ■ ▓
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  EventMask |= evMouseWheel;
  if (IsVertical()) {
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    Chars = kVerticalChars;
  } else {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Chars = kHorizontalChars;
  }
}

TPalette TScrollBar::GetPalette() const { return MakePalette("\x04\x05\x05"); }

int TScrollBar::GetSize() const { return std::max(IsVertical() ? Size.Y : Size.X, 3); }

// The thumb moves over cells 1 to size - 2, and half the range is added to round to the nearest
// one. With size 10, Min 0, Max 100 and Value 50 this gives (50 * 7 + 50) / 100 + 1 = 5. An empty
// range returns early, since it would divide by zero.
int TScrollBar::GetPos() const {
  const int range = Max - Min;
  if (range == 0) return 1;
  return int((long(Value - Min) * (GetSize() - 3) + range / 2) / range) + 1;
}

void TScrollBar::Draw() { DrawPos(GetPos()); }

// Takes the cell as a parameter so that a drag can show the thumb where Value does not stand yet.
void TScrollBar::DrawPos(int pos) {
  const int s = GetSize() - 1;
  TDrawBuffer b;
  b.MoveChar(0, Chars[0], uint8_t(GetColor(2)), 1);
  if (Max == Min) {
    b.MoveChar(1, Chars[4], uint8_t(GetColor(1)), s - 1);
  } else {
    b.MoveChar(1, Chars[2], uint8_t(GetColor(1)), s - 1);
    b.MoveChar(pos, Chars[3], uint8_t(GetColor(3)), 1);
  }
  b.MoveChar(s, Chars[1], uint8_t(GetColor(2)), 1);
  if (IsVertical()) {
    for (int y = 0; y < Size.Y; ++y) WriteBuf(0, y, 1, 1, &b[y]);
  } else {
    WriteLine(0, 0, Size.X, 1, b);
  }
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

// Bit 1 of the part picks page over arrow and bit 0 forward over back. The 4 added for vertical
// parts touches neither, so sbPageUp (6) gives -PgStep just as sbPageLeft (2) does.
int TScrollBar::ScrollStep(int part) {
  const int step = (part & 2) != 0 ? PgStep : ArStep;
  return (part & 1) != 0 ? step : -step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // std::clamp requires min <= max, so an inverted range first collapses to min.
  if (max < min) max = min;
  value = std::clamp(value, min, max);
  const int old = Value;
  if (old != value || Min != min || Max != max) {
    Value = value;
    Min = min;
    Max = max;
    DrawView();
    // A new range that leaves Value alone redraws the bar but broadcasts nothing.
    if (old != value) ScrollDraw();
  }
  PgStep = pgStep;
  ArStep = arStep;
}

void TScrollBar::ScrollByWheel(int notch) {
  SetValue(Value + notch * ArStep * (IsVertical() ? kWheelArrows : 1));
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

int TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  const int mark = IsVertical() ? local.Y : local.X;
  const int s = GetSize() - 1;
  const int pos = GetPos();
  int part;
  if (mark == pos && Max != Min) part = sbIndicator;
  else if (mark < 1) part = sbLeftArrow;
  else if (mark < pos) part = sbPageLeft;
  else if (mark < s) part = sbPageRight;
  else part = sbRightArrow;
  if (IsVertical() && part != sbIndicator) part += sbUpArrow;
  return part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseWheel) {
    ScrollByWheel(event.Mouse.Wheel);
    ClearEvent(event);
    return;
  }
  if (event.What != evMouseDown) return;
  Message(Owner, evBroadcast, cmScrollBarClicked, this);
  const int clickPart = PartAt(MakeLocal(event.Mouse.Where));
  if (clickPart != sbIndicator) {
    do {
      // Stepping pauses while the mouse is off the part first pressed, as when the thumb arrives
      // under it.
      if (PartAt(MakeLocal(event.Mouse.Where)) == clickPart) SetValue(Value + ScrollStep(clickPart));
    } while (MouseEvent(event, evMouseAuto));
  } else {
    // Drag the thumb; the value follows where it is let go.
    TRect extent = GetExtent();
    extent.Grow(1, 1);
    const int s = GetSize() - 1;
    int pos = GetPos();
    bool tracking = true;
    do {
      const TPoint mouse = MakeLocal(event.Mouse.Where);
      tracking = extent.Contains(mouse);
      if (tracking) {
        const int p = std::clamp(IsVertical() ? mouse.Y : mouse.X, 1, s - 1);
        if (p != pos) {
          pos = p;
          DrawPos(pos);
        }
      }
    } while (MouseEvent(event, evMouseMove));
    // The inverse of GetPos: with size 10 and a range of 0 to 100, cell 5 gives (4 * 100 + 3) / 7
    // = 57. A bar of size 3 has s - 2 = 0 and is left out.
    if (tracking && s > 2) SetValue(int((long(pos - 1) * (Max - Min) + (s - 2) / 2) / (s - 2)) + Min);
    // SetValue draws nothing when the value stays the same, so this returns the thumb to its true
    // cell.
    DrawView();
  }
  ClearEvent(event);
}

}  // namespace wex
