#pragma once
// TListViewer: a list of Range items in NumCols columns, with a focused item that follows
// the keys (Up, Down, Left and Right between columns, PgUp, PgDn, Home, End, Ctrl+PgUp,
// Ctrl+PgDn) and the mouse, and optional scroll bars: the vertical one tracks the focused
// item, the horizontal one shifts the item texts. A notch of the mouse wheel over the list
// moves the focused item by the wheel's steps in a list of one column, by a column in a
// list of several. Derived views give the texts.
#include <string>

#include "vision/view.h"

namespace wex {

class TScrollBar;

class TListViewer : public TView {
 public:
  // The scroll bars are views of the same owner (not owned); either may be nullptr.
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void Draw() override;
  // active, inactive, focused, selected, divider.
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  // Focuses `item` and scrolls it into view.
  virtual void FocusItem(int item);
  // FocusItem with `item` limited to the list.
  void FocusItemNum(int item);
  // The text of an item, at most maxLen characters.
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  // Tells the owner that `item` was chosen (Space or a double click).
  virtual void SelectItem(int item);
  void SetRange(int range);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

  static constexpr uint8_t kDivider = 0xB3;  // │
};

}  // namespace wex
