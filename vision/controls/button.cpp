/*
 * Draws the button and turns mouse, key and broadcast events into Press. Buttons of one owner
 * settle the default role by broadcast: one that gains focus sends cmGrabDefault, one that loses
 * it sends cmReleaseDefault, and the bfDefault button clears or sets its AmDefault in answer.
 * State changes run through SetState, which redraws and passes the role on.
 */
#include "vision/controls/button.h"

#include "vision/controls/control_keys.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

TButton::TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(std::move(title)), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0) {
  // The pre- and post-process options let the button see keys while another view has the focus,
  // which its hot letter depends on.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
  // Text colour in the low byte, shortcut colour in the high byte.
  uint16_t cButton;
  // Disabled wins over everything; selected and default colours appear only in an active window,
  // and selected wins over default.
  if ((State & sfDisabled) != 0) {
    cButton = GetColor(0x0404);
  } else {
    cButton = GetColor(0x0501);
    if ((State & sfActive) != 0) {
      if ((State & sfSelected) != 0) cButton = GetColor(0x0703);
      else if (AmDefault) cButton = GetColor(0x0602);
    }
  }
  const uint8_t face = uint8_t(cButton);
  const uint8_t shadow = uint8_t(GetColor(8));
  const int s = Size.X - 1;  // the shadow column
  // Heights 2 and 3 put the title on row 0, height 4 on row 1.
  const int titleRow = Size.Y / 2 - 1;
  for (int y = 0; y + 1 < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', face, Size.X);
    b[0].attr = shadow;
    int faceStart;
    if (down) {
      b[1].attr = shadow;
      faceStart = 2;
    } else {
      b[s] = Cell{y == 0 ? kShadowTop : kShadowSide, shadow};
      faceStart = 1;
    }
    if (y == titleRow && !Title.empty()) {
      int offset = 1;
      // With Size.X 12 and a 4-column title, s is 11 and the offset (11 - 4 - 1) / 2 = 3, so the
      // title starts at column 4, or 5 when down. The minimum of 1 keeps a long title from
      // starting left of the face.
      if ((Flags & bfLeftJust) == 0) offset = std::max(1, (s - CStrLen(Title) - 1) / 2);
      b.MoveCStr(faceStart + offset, Title, cButton);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  TDrawBuffer b;
  b.MoveChar(0, ' ', shadow, 2);
  // The shadow covers columns 2 to s, leaving the first two blank so that it looks shifted to the
  // right.
  b.MoveChar(2, down ? ' ' : kShadowBottom, shadow, s - 1);
  WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

TPalette TButton::GetPalette() const { return MakePalette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F"); }

void TButton::HandleEvent(TEvent& event) {
  // The face, without the left margin, the shadow column and the bottom row.
  TRect clickRect = GetExtent();
  clickRect.A.X++;
  clickRect.B.X--;
  clickRect.B.Y--;
  // A click on the margin or shadow is consumed before the base class sees it, so it can't take
  // the focus even with bfGrabFocus.
  if (event.What == evMouseDown && !clickRect.Contains(MakeLocal(event.Mouse.Where))) ClearEvent(event);
  if ((Flags & bfGrabFocus) != 0) TView::HandleEvent(event);

  switch (event.What) {
    case evMouseDown:
      if ((State & sfDisabled) == 0) {
        bool down = false;
        do {
          const bool inside = clickRect.Contains(MakeLocal(event.Mouse.Where));
          // Redraws only when the pointer crosses the face's edge. Leaving the face sets down to
          // false, so letting go outside presses nothing.
          if (down != inside) {
            down = inside;
            DrawState(down);
          }
        } while (MouseEvent(event, evMouseMove));
        if (down) {
          Press();
          DrawState(false);
        }
      }
      ClearEvent(event);
      break;
    case evKeyDown: {
      const char c = HotKey(Title);
      const bool plainInPostProcess = Owner != nullptr && Owner->Phase == phPostProcess && IsPlainHotKey(event, c);
      const bool space = (State & sfFocused) != 0 && event.KeyDown.CharCode == ' ';
      // One comparison checks both bits: visible must be set and disabled clear.
      const bool usable = (State & (sfDisabled | sfVisible)) == sfVisible;
      if (usable && (IsAltHotKey(event, c) || plainInPostProcess || space)) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && (State & sfDisabled) == 0) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the bfDefault button answers, giving up the role on a grab and taking it back on
          // a release.
          if ((Flags & bfDefault) != 0) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(Command);
          if (disabled != ((State & sfDisabled) != 0)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
      }
      break;
  }
}

void TButton::SetState(uint16_t state, bool enable) {
  // The base class goes first so that the redraw below sees the new state bits.
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive)) != 0) DrawView();
  if ((state & sfFocused) != 0) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  // The bfDefault button broadcasts nothing on focus changes; its role follows the broadcasts of
  // the others.
  if ((Flags & bfDefault) != 0) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::Press() {
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if ((Flags & bfBroadcast) != 0) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    TEvent e;
    e.What = evCommand;
    e.Message.Command = Command;
    e.Message.InfoPtr = this;
    PutEvent(e);
  }
}

}  // namespace wex
