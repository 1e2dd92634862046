#pragma once
// TBackground: the desktop's pattern (░ by default) in the desktop colour.
#include <cstdint>

#include "vision/view.h"

namespace wex {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t pattern);
  void Draw() override;
  TPalette GetPalette() const override;  // 1

  uint8_t Pattern;
};

}  // namespace wex
