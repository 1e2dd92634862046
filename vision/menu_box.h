#pragma once
// TMenuBox: the framed box of a submenu, with a shadow. Width: at least 10, and for each
// item its name's length + 6, plus 3 for a submenu or the key text's length + 2. It is
// placed at bounds.A and moved left or up to stay inside bounds.
#include "vision/menu_view.h"

namespace wex {

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  void Draw() override;
  TRect GetItemRect(int index) const override;
  // The bounds a box of `menu` takes when placed in `bounds`.
  static TRect BoxRect(const TRect& bounds, const TMenu& menu);
};

}  // namespace wex
