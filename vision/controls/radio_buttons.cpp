/*
 * Keeps the choice as one index in Value, so pressing or moving to an item replaces the earlier
 * choice by itself.
 */
#include "vision/controls/radio_buttons.h"

namespace wex {

void TRadioButtons::Draw() { DrawBox(" ( ) ", 0x07); }

bool TRadioButtons::Mark(int item) { return uint32_t(item) == Value; }

void TRadioButtons::Press(int item) { Value = uint32_t(item); }

void TRadioButtons::MovedTo(int item) { Value = uint32_t(item); }

void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  Sel = int(Value);
  DrawView();
}

}  // namespace wex
