/*
 * Sizes a framed box to its menu, moves it to fit the given area and draws it row by row. The
 * frame's top is row 0 and item i is on row i + 1, separators included; BoxRect, Draw and
 * GetItemRect rely on the same layout, so they change together.
 */
#include "vision/menu_box.h"

#include <algorithm>

namespace wex {

namespace {

struct BoxLine {
  uint8_t left, fill, right;
};
constexpr BoxLine kTop{0xDA, 0xC4, 0xBF};
constexpr BoxLine kItem{0xB3, ' ', 0xB3};
constexpr BoxLine kSeparator{0xC3, 0xC4, 0xB4};
constexpr BoxLine kBottom{0xC0, 0xC4, 0xD9};
constexpr uint8_t kSubMenuMark = 0x10;  // ►

}  // namespace

TRect TMenuBox::BoxRect(const TRect& bounds, const TMenu& menu) {
  int w = 10;
  for (const TMenuItem& item : menu.Items) {
    if (item.IsLine()) continue;
    // Three columns on each side hold blank, frame and padding. "Open..." with key text "F3" needs
    // 7 + 6 + 2 + 2 = 17: the name fills columns 3 to 9, the key text 12 and 13.
    int len = CStrLen(item.Name) + 6;
    if (item.SubMenu)
      len += 3;
    else if (!item.Param.empty())
      len += int(item.Param.size()) + 2;
    w = std::max(w, len);
  }
  const int h = int(menu.Items.size()) + 2;
  TRect r(bounds.A.X, bounds.A.Y, bounds.A.X + w, bounds.A.Y + h);
  // The shift is negative, and -r.A.X stops it at column 0: a box 17 wide at 70 in an area ending
  // at 80 moves by -7 to 63.
  if (r.B.X > bounds.B.X) r.Move(std::max(bounds.B.X - r.B.X, -r.A.X), 0);
  if (r.B.Y > bounds.B.Y) r.Move(0, std::max(bounds.B.Y - r.B.Y, -r.A.Y));
  return r;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxRect(bounds, *menu), menu, parentMenu) {
  State |= sfShadow;
  Options |= ofPreProcess;
}

void TMenuBox::Draw() {
  const uint16_t cNormal = GetColor(0x0301);
  const uint16_t cSelect = GetColor(0x0604);
  const uint16_t cNormDisabled = GetColor(0x0202);
  const uint16_t cSelDisabled = GetColor(0x0505);
  const int w = Size.X;
  TDrawBuffer b;
  auto frameLine = [&](const BoxLine& line, uint8_t fillAttr) {
    b.MoveChar(0, ' ', uint8_t(cNormal), 1);
    b.MoveChar(1, line.left, uint8_t(cNormal), 1);
    b.MoveChar(2, line.fill, fillAttr, w - 4);
    b.MoveChar(w - 2, line.right, uint8_t(cNormal), 1);
    b.MoveChar(w - 1, ' ', uint8_t(cNormal), 1);
  };
  int y = 0;
  frameLine(kTop, uint8_t(cNormal));
  WriteLine(0, y++, w, 1, b);
  for (int i = 0; i < int(Menu->Items.size()); ++i) {
    const TMenuItem& item = Menu->Items[std::size_t(i)];
    if (item.IsLine()) {
      frameLine(kSeparator, uint8_t(cNormal));
    } else {
      const bool current = i == Current;
      const uint16_t color =
          item.Disabled ? (current ? cSelDisabled : cNormDisabled) : (current ? cSelect : cNormal);
      frameLine(kItem, uint8_t(color));
      b.MoveCStr(3, item.Name, color);
      if (item.SubMenu)
        b.PutChar(w - 4, kSubMenuMark);
      else if (!item.Param.empty())
        b.MoveStr(w - 3 - int(item.Param.size()), item.Param, uint8_t(color));
    }
    WriteLine(0, y++, w, 1, b);
  }
  frameLine(kBottom, uint8_t(cNormal));
  WriteLine(0, y, w, 1, b);
}

TRect TMenuBox::GetItemRect(int index) const {
  // Leaves out the frame columns, so a click on the frame hits no item.
  return TRect(2, index + 1, Size.X - 2, index + 2);
}

}  // namespace wex
