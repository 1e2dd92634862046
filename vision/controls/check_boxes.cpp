/*
 * Keeps the marks as bits that drawing tests and pressing flips; items from 32 up have no bit, so
 * pressing them changes nothing.
 */
#include "vision/controls/check_boxes.h"

namespace wex {

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }

bool TCheckBoxes::Mark(int item) { return item < 32 && (Value & (uint32_t(1) << item)) != 0; }

void TCheckBoxes::Press(int item) {
  if (item < 32) Value ^= uint32_t(1) << item;
}

}  // namespace wex
