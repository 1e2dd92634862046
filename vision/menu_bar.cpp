/*
 * Draws the menu titles on one row and tells where each one lies. Draw and GetItemRect both start
 * at column 1 and advance by the name's length plus 2, skipping separators; they must keep the
 * same rule, or clicks and opened boxes miss the titles on screen.
 */
#include "vision/menu_bar.h"

namespace wex {

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuView(bounds, nullptr, nullptr), OwnMenu(std::move(menu)) {
  // The base gets nullptr because OwnMenu is not constructed yet at that point, so its constructor
  // skips UpdateMenu and the call has to be made here.
  Menu = &OwnMenu;
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
  UpdateMenu();
}

void TMenuBar::Draw() {
  const uint16_t cNormal = GetColor(0x0301);
  const uint16_t cSelect = GetColor(0x0604);
  const uint16_t cNormDisabled = GetColor(0x0202);
  const uint16_t cSelDisabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(cNormal), Size.X);
  int x = 1;
  for (int i = 0; i < int(Menu->Items.size()); ++i) {
    const TMenuItem& item = Menu->Items[std::size_t(i)];
    if (item.IsLine()) continue;
    const int len = CStrLen(item.Name);
    // A title that does not fit is left out whole, but x still advances.
    if (x + len < Size.X) {
      const bool current = i == Current;
      const uint16_t color =
          item.Disabled ? (current ? cSelDisabled : cNormDisabled) : (current ? cSelect : cNormal);
      b.MoveChar(x, ' ', uint8_t(color), 1);
      b.MoveCStr(x + 1, item.Name, color);
      b.MoveChar(x + len + 1, ' ', uint8_t(color), 1);
    }
    x += len + 2;
  }
  WriteLine(0, 0, Size.X, 1, b);
}

TRect TMenuBar::GetItemRect(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i) {
    const TMenuItem& item = Menu->Items[std::size_t(i)];
    if (!item.IsLine()) x += CStrLen(item.Name) + 2;
  }
  return TRect(x, 0, x + CStrLen(Menu->Items[std::size_t(index)].Name) + 2, 1);
}

}  // namespace wex
