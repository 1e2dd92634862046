#pragma once
// TMenuBar: the one-line menu bar. It owns its menu. It is a pre-process view, so
// Alt+hot letter reaches it before the focused view.
#include "vision/menu_view.h"

namespace wex {

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu menu);
  void Draw() override;
  // Item i occupies a blank, its name and a blank, the first from column 1.
  TRect GetItemRect(int index) const override;

  TMenu OwnMenu;
};

}  // namespace wex
