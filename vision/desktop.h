#pragma once
// TDeskTop: the group between the menu bar and the status line that holds the windows,
// over a TBackground. cmNext and cmPrev move between its windows.
#include "vision/group.h"

namespace wex {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  void HandleEvent(TEvent& event) override;

  static constexpr uint8_t DefaultBkgrnd = 0xB0;  // ░
  TBackground* Background = nullptr;              // owned as a subview
};

}  // namespace wex
