/*
 * Draws a caption and hands the focus to the linked view on a click or hot key. Focus broadcasts
 * from the link flow the other way and switch Light, which selects the colours in Draw.
 */
#include "vision/controls/label.h"

#include "vision/controls/control_keys.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TStaticText(bounds, std::move(text)), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

void TLabel::Draw() {
  // Normal text with its shortcut, or the light pair while the link has the focus.
  const uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(color), Size.X);
  if (!Text.empty()) b.MoveCStr(1, Text, color);
  WriteLine(0, 0, Size.X, 1, b);
}

TPalette TLabel::GetPalette() const { return MakePalette("\x07\x08\x09\x09"); }

void TLabel::FocusLink(TEvent& event) {
  // Without a selectable link no focus moves, yet the event is consumed.
  if (Link != nullptr && (Link->Options & ofSelectable) != 0) Link->Focus();
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown && (State & sfVisible) != 0) {
    const char c = HotKey(Text);
    // The plain letter counts only in the post-process phase, so a focused input line gets to type
    // it first; the Alt form works in either phase.
    if (IsAltHotKey(event, c) || (Owner != nullptr && Owner->Phase == phPostProcess && IsPlainHotKey(event, c)))
      FocusLink(event);
  } else if (event.What == evBroadcast) {
    // The null test keeps a broadcast with a null InfoPtr from matching an absent link.
    if ((event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus) && Link != nullptr &&
        event.Message.InfoPtr == Link) {
      Light = event.Message.Command == cmReceivedFocus;
      DrawView();
    }
  }
}

}  // namespace wex
