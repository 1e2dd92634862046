#pragma once
// TLabel: the caption of another view (its link). Drawn from column 1 with its hot letter
// highlighted, and "light" while the link is focused. A click on it, Alt with its hot
// letter, or the plain hot letter when no focused view took the key, focuses the link.
#include <string>

#include "vision/controls/static_text.h"

namespace wex {

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string text, TView* link);

  void Draw() override;
  TPalette GetPalette() const override;  // 7 8 9 9
  void HandleEvent(TEvent& event) override;

  TView* Link;  // a view of the same owner; not owned
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
};

}  // namespace wex
