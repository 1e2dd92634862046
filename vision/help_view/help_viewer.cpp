/*
 * Shows one help topic at a time as scrollable text with cross references to follow. SwitchToTopic
 * fetches a topic, LayOut turns it into lines and reference places for the current width, and Draw
 * paints the part that starts at Delta. Where there are scroll bars, Delta is taken from them,
 * both in ScrollTo and on their change broadcasts. Selected counts from 1 and indexes both
 * topic_.CrossRefs and layout_.Refs, so the layout must be redone whenever the topic changes.
 */
#include "vision/help_view/help_viewer.h"

#include <algorithm>

#include "vision/controls/scroll_bar.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

namespace {
constexpr uint8_t kStoredBlank = 0xFF;
}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::unique_ptr<THelpFile> file, uint16_t context)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), file_(std::move(file)) {
  Options |= ofSelectable;
  // TGroup delivers only events that are in the mask; without these bits the scroll bar broadcasts
  // and the wheel would not arrive.
  EventMask |= evBroadcast | evMouseWheel;
  GrowMode = gfGrowHiX | gfGrowHiY;
  // A default THelpFile answers every request with the notice topic, so file_ is never null from
  // here on.
  if (file_ == nullptr) file_ = std::make_unique<THelpFile>();
  SwitchToTopic(context);
}

TPalette THelpViewer::GetPalette() const {
  return MakePalette("\x06\x07\x08");
}

void THelpViewer::LayOut() {
  layout_ = LayoutHelpTopic(topic_, Size.X);
  // The vertical limit is the real line count, while the horizontal one is a fixed constant,
  // whatever the longest line is.
  SetLimit(kHorizontalLimit, int(layout_.Lines.size()));
}

void THelpViewer::SwitchToTopic(uint16_t context) {
  topic_ = file_->GetTopic(context);
  Selected = 1;
  LayOut();
  ScrollTo(0, 0);
  DrawView();
}

void THelpViewer::ScrollTo(int x, int y) {
  if (HScrollBar != nullptr) HScrollBar->SetValue(x);
  if (VScrollBar != nullptr) VScrollBar->SetValue(y);
  // Reads the values back from the bars, so that Delta agrees with them even if a bar settled on
  // another value than the one asked for.
  Delta = TPoint{HScrollBar != nullptr ? HScrollBar->Value : x,
                 VScrollBar != nullptr ? VScrollBar->Value : y};
  DrawView();
}

void THelpViewer::SetLimit(int x, int y) {
  Limit = TPoint{x, y};
  if (HScrollBar != nullptr)
    HScrollBar->SetParams(HScrollBar->Value, 0, std::max(x - Size.X, 0), std::max(Size.X - 1, 1),
                          HScrollBar->ArStep);
  // The maximum is the last top line that still fills the view: 40 lines in 15 rows give 25, with
  // a page step of 14. A topic shorter than the view gives 0.
  if (VScrollBar != nullptr)
    VScrollBar->SetParams(VScrollBar->Value, 0, std::max(y - Size.Y, 0), std::max(Size.Y - 1, 1),
                          VScrollBar->ArStep);
  if (HScrollBar != nullptr) Delta.X = HScrollBar->Value;
  if (VScrollBar != nullptr) Delta.Y = VScrollBar->Value;
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // Wrapping depends on the width, so lines and reference places are computed anew; Selected stays
  // valid because the references keep their number and order.
  LayOut();
  DrawView();
}

void THelpViewer::Draw() {
  const uint8_t normal = uint8_t(GetColor(1));
  const uint8_t keyword = uint8_t(GetColor(2));
  const uint8_t selected = uint8_t(GetColor(3));
  for (int row = 0; row < Size.Y; ++row) {
    const int line = Delta.Y + row;
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.X);
    if (line < int(layout_.Lines.size())) {
      const std::string& text = layout_.Lines[std::size_t(line)];
      // A line scrolled out to the left stays blank; substr would throw for a start beyond its
      // end.
      if (Delta.X < int(text.size()))
        b.MoveStr(0, std::string_view(text).substr(std::size_t(Delta.X), std::size_t(Size.X)),
                  normal);
    }
    // Done after the copy, so that the stored line keeps its 0xFF bytes and the columns of the
    // references still fit.
    for (int x = 0; x < Size.X; ++x)
      if (b[x].ch == kStoredBlank) b[x].ch = ' ';
    for (int k = 0; k < int(layout_.Refs.size()); ++k) {
      const TCrossRefPlace& place = layout_.Refs[std::size_t(k)];
      if (place.Line != line + 1) continue;
      for (int c = place.Column; c < place.Column + place.Length; ++c) {
        const int x = c - Delta.X;
        if (x >= 0 && x < Size.X) b.PutAttribute(x, k + 1 == Selected ? selected : keyword);
      }
    }
    WriteLine(0, row, Size.X, 1, b);
  }
}

void THelpViewer::MakeSelectVisible() {
  if (Selected < 1 || Selected > int(layout_.Refs.size())) return;
  const TCrossRefPlace& place = layout_.Refs[std::size_t(Selected - 1)];
  if (place.Line == 0) return;
  TPoint d = Delta;
  const int row = place.Line - 1;
  if (row < d.Y)
    d.Y = row;
  else if (row >= d.Y + Size.Y)
    d.Y = row - Size.Y + 1;
  if (place.Column < d.X)
    d.X = place.Column;
  else if (place.Column + place.Length > d.X + Size.X)
    d.X = std::min(place.Column, place.Column + place.Length - Size.X);
  if (d.X != Delta.X || d.Y != Delta.Y) ScrollTo(d.X, d.Y);
}

// p is in text coordinates, with Delta already added. The result counts from 1 like Selected, and
// 0 means no reference there.
int THelpViewer::RefAt(TPoint p) const {
  for (int k = 0; k < int(layout_.Refs.size()); ++k) {
    const TCrossRefPlace& place = layout_.Refs[std::size_t(k)];
    if (place.Line == p.Y + 1 && p.X >= place.Column && p.X < place.Column + place.Length)
      return k + 1;
  }
  return 0;
}

void THelpViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int refs = int(layout_.Refs.size());
  switch (event.What) {
    case evKeyDown:
      switch (event.KeyDown.KeyCode) {
        case kbTab:
        case kbShiftTab:
          if (refs > 0) {
            if (event.KeyDown.KeyCode == kbTab)
              Selected = Selected >= refs ? 1 : Selected + 1;
            else
              Selected = Selected <= 1 ? refs : Selected - 1;
            MakeSelectVisible();
            DrawView();
          }
          ClearEvent(event);
          break;
        case kbEnter:
          if (Selected >= 1 && Selected <= refs)
            SwitchToTopic(topic_.CrossRefs[std::size_t(Selected - 1)].Ref);
          ClearEvent(event);
          break;
        case kbEsc:
          ClearEvent(event);
          if (Owner != nullptr && (Owner->State & sfModal) != 0) {
            EndModal(cmClose);
          } else {
            // Outside a modal owner the event record is reused to post cmClose, then cleared so
            // that no other view handles this copy too.
            event.What = evCommand;
            event.Message.Command = cmClose;
            event.Message.InfoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    case evMouseDown: {
      const int k = RefAt(MakeLocal(event.Mouse.Where) + Delta);
      if (k == 0) break;
      Selected = k;
      DrawView();
      if (event.Mouse.Double) SwitchToTopic(topic_.CrossRefs[std::size_t(k - 1)].Ref);
      ClearEvent(event);
      break;
    }
    case evMouseWheel:
      if (VScrollBar != nullptr) {
        // Delta is not touched here; the text moves when the bar's cmScrollBarChanged broadcast
        // comes in below.
        VScrollBar->ScrollByWheel(event.Mouse.Wheel);
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      // The null test matters because a missing bar is null too and would match an empty InfoPtr.
      // Broadcasts from other scroll bars are ignored.
      if (event.Message.Command == cmScrollBarChanged && event.Message.InfoPtr != nullptr &&
          (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        Delta = TPoint{HScrollBar != nullptr ? HScrollBar->Value : Delta.X,
                       VScrollBar != nullptr ? VScrollBar->Value : Delta.Y};
        DrawView();
      }
      break;
    default:
      break;
  }
}

}  // namespace wex
