#pragma once
// TDeskTop: the group between the menu bar and the status line that holds the windows,
// over a TBackground. cmNext and cmPrev move between its windows; a view it runs modally
// deselects the window below until it ends, and so does a window run by the program.
#include "vision/group.h"

namespace wex {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
  // A box or dialog run modally on the desktop makes the window below it passive.
  bool ModalDeselectsCurrent(const TView*) const override { return true; }
  // The desktop's window is active only while the desktop itself is selected: a window run
  // modally by the program above the desktop makes it passive for the time being.
  void SetState(uint16_t state, bool enable) override;

  static constexpr uint8_t DefaultBkgrnd = 0xB0;  // ░
  TBackground* Background = nullptr;              // owned as a subview
};

}  // namespace wex
