/*
 * Shows one row of items chosen by help context and turns clicks and keys into commands. Update
 * takes the help context of the top view and, on a change, FindItems sets def_, through which
 * Items serves drawing, hit testing and key lookup alike. Draw and ItemAt walk the items with the
 * same column steps, so a change to the layout in one must be made in the other. A click posts its
 * command as a new event, while a key event is rewritten in place.
 */
#include "vision/status_line.h"

#include "vision/key_codes.h"

namespace wex {

std::vector<TStatusItem> StdStatusKeys() {
  return {
      TStatusItem{"", kbAltX, cmQuit},     TStatusItem{"", kbF10, cmMenu},
      TStatusItem{"", kbAltF3, cmClose},   TStatusItem{"", kbF5, cmZoom},
      TStatusItem{"", kbCtrlF5, cmResize}, TStatusItem{"", kbF6, cmNext},
      TStatusItem{"", kbShiftF6, cmPrev},
  };
}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  // Update searches only when the help context changes, so without this first search the initial
  // context would have no items.
  FindItems();
}

TPalette TStatusLine::GetPalette() const {
  return MakePalette("\x02\x03\x04\x05\x06\x07");
}

const std::vector<TStatusItem>& TStatusLine::Items() const {
  static const std::vector<TStatusItem> kNone;
  return def_ >= 0 ? Defs[std::size_t(def_)].Items : kNone;
}

void TStatusLine::FindItems() {
  def_ = -1;
  // The first match wins and both ends count: with ranges 10..20 and 0..65535 in this order,
  // context 15 takes index 0 and 25 takes index 1.
  for (int i = 0; i < int(Defs.size()); ++i) {
    if (HelpCtx >= Defs[std::size_t(i)].Min && HelpCtx <= Defs[std::size_t(i)].Max) {
      def_ = i;
      return;
    }
  }
}

std::string TStatusLine::Hint(uint16_t) {
  return std::string();
}

void TStatusLine::Draw() {
  const uint16_t cNormal = GetColor(0x0301);
  const uint16_t cSelect = GetColor(0x0604);
  const uint16_t cNormDisabled = GetColor(0x0202);
  const uint16_t cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(cNormal), Size.X);
  const auto& items = Items();
  int x = 0;
  for (int i = 0; i < int(items.size()); ++i) {
    const TStatusItem& item = items[std::size_t(i)];
    if (item.Text.empty()) continue;
    const int len = CStrLen(item.Text);
    if (x + len < Size.X) {
      const bool selected = i == selected_;
      const uint16_t color = CommandEnabled(item.Command)
                                 ? (selected ? cSelect : cNormal)
                                 : (selected ? cSelDisabled : cNormDisabled);
      b.MoveChar(x, ' ', uint8_t(color), 1);
      b.MoveCStr(x + 1, item.Text, color);
      b.MoveChar(x + len + 1, ' ', uint8_t(color), 1);
    }
    x += len + 2;
  }
  if (x < Size.X - 2) {
    std::string hint = Hint(HelpCtx);
    if (!hint.empty()) {
      b.MoveChar(x, 0xB3, uint8_t(cNormal), 1);
      x += 2;
      // x is still below Size.X here, so the new length is positive: at width 80, items ending at
      // x 70 put the bar at 70, and the text starts at 72 and keeps 8 characters.
      if (x + int(hint.size()) > Size.X) hint.resize(std::size_t(Size.X - x));
      b.MoveStr(x, hint, uint8_t(cNormal));
    }
  }
  WriteLine(0, 0, Size.X, 1, b);
}

int TStatusLine::ItemAt(TPoint local) const {
  if (local.Y != 0) return -1;
  const auto& items = Items();
  int x = 0;
  for (int i = 0; i < int(items.size()); ++i) {
    const TStatusItem& item = items[std::size_t(i)];
    if (item.Text.empty()) continue;
    const int w = CStrLen(item.Text) + 2;
    if (local.X >= x && local.X < x + w) return x + w <= Size.X ? i : -1;
    x += w;
  }
  return -1;
}

void TStatusLine::DrawSelect(int selected) {
  selected_ = selected;
  DrawView();
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      int item = -1;
      auto track = [&] {
        const int at = MouseInView(event.Mouse.Where) ? ItemAt(MakeLocal(event.Mouse.Where)) : -1;
        if (at != item) DrawSelect(item = at);
      };
      do track();
      while (MouseEvent(event, evMouseMove));
      track();  // the release position decides
      // A disabled item can be highlighted but posts nothing.
      if (item >= 0 && CommandEnabled(Items()[std::size_t(item)].Command)) {
        event.What = evCommand;
        event.Message.Command = Items()[std::size_t(item)].Command;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
      }
      // The event was reused to carry the command, so it is cleared after posting to stop the
      // press from travelling on.
      ClearEvent(event);
      DrawSelect(-1);
      break;
    }
    case evKeyDown:
      for (const TStatusItem& item : Items()) {
        if (item.KeyCode != kbNoKey && event.KeyDown.KeyCode == item.KeyCode &&
            CommandEnabled(item.Command)) {
          // The event is not cleared, so the caller can go on to dispatch it as a command; a key
          // whose items are all disabled passes through unchanged.
          event.What = evCommand;
          event.Message.Command = item.Command;
          event.Message.InfoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::Update() {
  TView* top = TopView();
  const uint16_t h = top != nullptr ? top->GetHelpCtx() : hcNoContext;
  if (h != HelpCtx) {
    // FindItems reads HelpCtx, so the new value must be stored first.
    HelpCtx = h;
    FindItems();
    DrawView();
  }
}

}  // namespace wex
