/*
 * Fills its area by building one row of the pattern and writing it to all Size.Y rows.
 */
#include "vision/background.h"

namespace wex {

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, uint8_t(GetColor(1)), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const {
  return MakePalette("\x01");
}

}  // namespace wex
