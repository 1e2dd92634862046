/*
 * Draws a window's border through one line buffer that is refilled for the top row, the middle
 * rows and the bottom row, and turns mouse presses on the border into commands or drags. The
 * window is looked up through Owner at each draw and each event, so title, flags and number are
 * read fresh. Without a TWindow as owner the plain border is still drawn, but mouse presses are
 * left alone. Closing and zooming are posted as command events, while moving and sizing run inside
 * the handler through DragView.
 */
#include "vision/frame.h"

#include <algorithm>
#include <string>

#include "vision/group.h"
#include "vision/window.h"

namespace wex {

namespace {

struct FrameChars {
  uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr FrameChars kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr FrameChars kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

// The tildes take no cell, so the icon covers three columns, 2 to 4 where Draw puts it, which are
// the columns HandleEvent tests.
constexpr char kCloseIcon[] = "[~\xFE~]";
constexpr char kZoomIcon[] = "[~\x18~]";
constexpr char kUnZoomIcon[] = "[~\x12~]";
constexpr char kResizeCorner[] = "~\xC4\xD9~";

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

// Draw asks for entries 1 and 2 when passive, 3 to 5 when active and 5 alone while dragging.
TPalette TFrame::GetPalette() const {
  return MakePalette("\x01\x01\x02\x02\x03");
}

void TFrame::Draw() {
  uint16_t cFrame, cTitle;
  const bool active = (State & sfActive) != 0;
  bool doubleLine = false;
  // Dragging is tested before activity, so an active window changes to the single line while it is
  // dragged but keeps its icons, which depend on the active flag.
  if (State & sfDragging) {
    cFrame = GetColor(0x0505);
    cTitle = GetColor(0x0005);
  } else if (!active) {
    cFrame = GetColor(0x0101);
    cTitle = GetColor(0x0002);
  } else {
    cFrame = GetColor(0x0503);
    cTitle = GetColor(0x0004);
    doubleLine = true;
  }
  const FrameChars& f = doubleLine ? kDouble : kSingle;
  const uint8_t frameAttr = uint8_t(cFrame & 0xFF);
  const int w = Size.X;
  const int h = Size.Y;
  auto* window = dynamic_cast<TWindow*>(Owner);

  TDrawBuffer b;
  b.MoveChar(0, f.topLeft, frameAttr, 1);
  b.MoveChar(1, f.horizontal, frameAttr, w - 2);
  b.MoveChar(w - 1, f.topRight, frameAttr, 1);
  if (window != nullptr) {
    const std::string title = window->GetTitle(w - 10);
    if (!title.empty()) {
      // With w = 40 a title of 11 characters starts at column 14, with blanks at 13 and 25. A
      // title of the full 30 starts at 5, and its blanks at 4 and 35 are then overwritten by the
      // icons, which must therefore be written later.
      const int len = std::max(0, std::min(int(title.size()), w - 10));
      const int at = (w - len) / 2;
      b.MoveChar(at - 1, ' ', uint8_t(cTitle), 1);
      b.MoveStr(at, std::string_view(title).substr(0, std::size_t(len)), uint8_t(cTitle));
      b.MoveChar(at + len, ' ', uint8_t(cTitle), 1);
    }
    if (window->Number != wnNoNumber && window->Number < 10) {
      // The number has one cell, hence the limit below 10. With w = 40 it stands at column 33 when
      // there is a zoom icon (columns 35 to 37), else at 37.
      const int at = (window->Flags & wfZoom) ? 7 : 3;
      if (w > at) b.PutChar(w - at, uint8_t('0' + window->Number));
    }
    if (active) {
      if (window->Flags & wfClose) b.MoveCStr(2, kCloseIcon, cFrame);
      if (window->Flags & wfZoom) {
        TPoint min, max;
        window->SizeLimits(min, max);
        b.MoveCStr(w - 5, window->Size == max ? kUnZoomIcon : kZoomIcon, cFrame);
      }
    }
  }
  WriteLine(0, 0, w, 1, b);

  b.MoveChar(0, f.vertical, frameAttr, 1);
  b.MoveChar(1, ' ', frameAttr, w - 2);
  b.MoveChar(w - 1, f.vertical, frameAttr, 1);
  WriteLine(0, 1, w, h - 2, b);

  b.MoveChar(0, f.bottomLeft, frameAttr, 1);
  b.MoveChar(1, f.horizontal, frameAttr, w - 2);
  b.MoveChar(w - 1, f.bottomRight, frameAttr, 1);
  if (active && window != nullptr && (window->Flags & wfGrow))
    b.MoveCStr(w - 2, kResizeCorner, cFrame);
  WriteLine(0, h - 1, w, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(Owner);
  if (event.What != evMouseDown || window == nullptr) return;
  const bool active = (State & sfActive) != 0;
  TPoint m = MakeLocal(event.Mouse.Where);
  // The window is dragged within its owner's extent, or within its own bounds when it has no
  // owner.
  auto drag = [&](uint8_t mode) {
    TPoint min, max;
    window->SizeLimits(min, max);
    const TRect limits =
        window->Owner != nullptr ? window->Owner->GetExtent() : window->GetBounds();
    window->DragView(event, uint8_t(window->DragMode | mode), limits, min, max);
    ClearEvent(event);
  };
  if (m.Y == 0) {
    if (active && (window->Flags & wfClose) && m.X >= 2 && m.X <= 4) {
      while (MouseEvent(event, evMouseMove)) {
      }
      // The position is taken again after the tracking loop, so a press that has left the icon by
      // then closes nothing.
      m = MakeLocal(event.Mouse.Where);
      if (m.Y == 0 && m.X >= 2 && m.X <= 4) {
        event.What = evCommand;
        event.Message.Command = cmClose;
        event.Message.InfoPtr = window;
        PutEvent(event);
      }
      ClearEvent(event);
    } else if (active && (window->Flags & wfZoom) &&
               (event.Mouse.Double || (m.X >= Size.X - 5 && m.X <= Size.X - 3))) {
      event.What = evCommand;
      event.Message.Command = cmZoom;
      event.Message.InfoPtr = window;
      PutEvent(event);
      ClearEvent(event);
    } else if (window->Flags & wfMove) {
      drag(dmDragMove);
    }
  } else if (active && (window->Flags & wfGrow) && m.Y == Size.Y - 1 && m.X >= Size.X - 2) {
    drag(dmDragGrow);
  }
}

void TFrame::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if (state & (sfActive | sfDragging)) DrawView();
}

}  // namespace wex
