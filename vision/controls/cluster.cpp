/*
 * Shared drawing and input for a list of labelled items laid out in columns. ClusterLayout
 * converts between item numbers and positions, Sel is the current item, and EnableMask says which
 * items respond. Mouse, arrow and hot-key input all end in changes to Sel and calls to Mark, Press
 * and MovedTo, whose versions here do nothing, so a derived class gives Value its meaning.
 */
#include "vision/controls/cluster.h"

#include <cstring>

#include "vision/controls/control_keys.h"
#include "vision/group.h"
#include "vision/key_codes.h"

namespace wex {

TCluster::TCluster(const TRect& bounds, std::vector<std::string> strings)
    : TView(bounds), Strings(std::move(strings)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  SetCursor(2, 0);
  ShowCursor();
}

std::size_t TCluster::DataSize() { return sizeof(uint16_t); }

void TCluster::GetData(void* rec) {
  // Only the low 16 bits travel, in step with DataSize: a Value of 0x10005 is stored as 0x0005.
  // memcpy is used because rec may not be aligned.
  const uint16_t v = uint16_t(Value);
  std::memcpy(rec, &v, sizeof v);
}

void TCluster::SetData(const void* rec) {
  uint16_t v;
  std::memcpy(&v, rec, sizeof v);
  Value = v;
  DrawView();
}

ClusterLayout TCluster::Layout() const {
  std::vector<int> widths;
  widths.reserve(Strings.size());
  for (const std::string& s : Strings) widths.push_back(CStrLen(s));
  return ClusterLayout(widths, Size.Y);
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
  // The low byte colours the text, the high byte the shortcut letter.
  const uint16_t cNorm = GetColor(0x0301);
  const uint16_t cSel = GetColor(0x0402);
  const uint16_t cDis = GetColor(0x0505);
  const ClusterLayout layout = Layout();
  const int count = int(Strings.size());
  for (int row = 0; row < Size.Y; ++row) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(cNorm), Size.X);
    // Items run down the columns: with a layout height of 3, row 1 shows items 1, 4, 7 and so on.
    for (int item = row; item < count; item += layout.Height()) {
      const int x = layout.Column(item);
      uint16_t color = cNorm;
      if (item == Sel && (State & sfFocused) != 0) color = cSel;
      // Checked last, so a disabled item looks disabled even when it is the selected one.
      if (!ButtonState(item) || (State & sfDisabled) != 0) color = cDis;
      // Fills to the right edge; the next column's item then paints over its own part.
      b.MoveChar(x, ' ', uint8_t(color), Size.X - x);
      b.MoveStr(x, icon, uint8_t(color));
      if (Mark(item)) b.PutChar(x + 2, marker);
      b.MoveCStr(x + 5, Strings[std::size_t(item)], color);
    }
    WriteLine(0, row, Size.X, 1, b);
  }
  // Column + 2 is the marker's place inside the five-column icon, so the cursor sits on the mark.
  if (Sel >= 0 && Sel < count) SetCursor(layout.Column(Sel) + 2, layout.Row(Sel));
}

TPalette TCluster::GetPalette() const { return MakePalette("\x10\x11\x12\x12\x1F"); }

// Items get consecutive contexts: a HelpCtx of 100 with Sel 2 gives 102.
uint16_t TCluster::GetHelpCtx() { return HelpCtx == hcNoContext ? hcNoContext : uint16_t(HelpCtx + Sel); }

bool TCluster::Mark(int) { return false; }
void TCluster::Press(int) {}
void TCluster::MovedTo(int) {}

bool TCluster::ButtonState(int item) const {
  if (item < 0 || item >= int(Strings.size())) return false;
  // The mask has bits for items 0 to 31 only; later ones count as enabled.
  if (item >= 32) return true;
  return (EnableMask & (uint32_t(1) << item)) != 0;
}

void TCluster::SetButtonState(uint32_t mask, bool enable) {
  if (enable) EnableMask |= mask;
  else EnableMask &= ~mask;
  DrawView();
}

void TCluster::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfFocused | sfActive | sfDisabled)) != 0) DrawView();
}

void TCluster::MoveSel(int item) {
  Sel = item;
  MovedTo(Sel);
  DrawView();
}

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  return Layout().ItemAt(local.X, local.Y);
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int count = int(Strings.size());
  if (count == 0) return;
  if (event.What == evMouseDown) {
    const int hit = FindSel(MakeLocal(event.Mouse.Where));
    // Pressing on a disabled item or on empty space leaves Sel where it was.
    if (hit >= 0 && ButtonState(hit)) Sel = hit;
    DrawView();
    do {
      // The cursor shows only while the pointer is over Sel, hinting whether letting go now would
      // press it.
      if (FindSel(MakeLocal(event.Mouse.Where)) == Sel) ShowCursor();
      else HideCursor();
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    // Letting go elsewhere cancels the press, but the selection made on mouse down stays.
    if (FindSel(MakeLocal(event.Mouse.Where)) == Sel && ButtonState(Sel)) {
      Press(Sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  // A hidden cluster does not answer its hot letters.
  if (event.What != evKeyDown || (State & sfVisible) == 0) return;

  const bool focused = (State & sfFocused) != 0;
  const ClusterLayout layout = Layout();
  // Steps from Sel with `step` until an enabled item (or back at Sel).
  auto moveWith = [&](auto step) {
    // Without the focus the key is not taken here and goes on to the hot-letter check below.
    if (!focused) return false;
    int s = Sel;
    do {
      // The step comes before the test, so Sel itself is looked at last; with no other enabled
      // item in the cycle the selection stays put.
      s = step(s);
    } while (!ButtonState(s) && s != Sel);
    MoveSel(s);
    ClearEvent(event);
    return true;
  };
  switch (CtrlToArrow(event.KeyDown.KeyCode)) {
    case kbUp:
      if (moveWith([&](int s) { return layout.Prev(s); })) return;
      break;
    case kbDown:
      if (moveWith([&](int s) { return layout.Next(s); })) return;
      break;
    case kbRight:
      if (moveWith([&](int s) { return layout.NextColumn(s); })) return;
      break;
    case kbLeft:
      if (moveWith([&](int s) { return layout.PrevColumn(s); })) return;
      break;
    default:
      break;
  }
  // A plain letter counts only when this cluster has the focus or during the owner's post-process
  // phase, so text typed into a focused view gets there first.
  const bool plainAllowed = focused || (Owner != nullptr && Owner->Phase == phPostProcess);
  for (int item = 0; item < count; ++item) {
    const char c = HotKey(Strings[std::size_t(item)]);
    if (IsAltHotKey(event, c) || (plainAllowed && IsPlainHotKey(event, c))) {
      // Focus comes before any change: if it is refused, neither Sel nor the value moves.
      if (ButtonState(item) && Focus()) {
        Sel = item;
        MovedTo(Sel);
        Press(Sel);
        DrawView();
      }
      // The key is consumed even when the item is disabled or focus was refused, so no later view
      // acts on the same letter.
      ClearEvent(event);
      return;
    }
  }
  if (focused && event.KeyDown.CharCode == ' ' && ButtonState(Sel)) {
    Press(Sel);
    DrawView();
    ClearEvent(event);
  }
}

}  // namespace wex
