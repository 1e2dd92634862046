#pragma once
// TDeskTop: the group between the menu bar and the status line that holds the windows,
// over a TBackground. cmNext and cmPrev move between its windows; a view it runs modally
// deselects the window below until it ends.
#include "vision/group.h"

namespace wex {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
  // A box or dialog run modally on the desktop makes the window below it passive.
  bool ModalDeselectsCurrent() const override { return true; }

  static constexpr uint8_t DefaultBkgrnd = 0xB0;  // ░
  TBackground* Background = nullptr;              // owned as a subview
};

}  // namespace wex
