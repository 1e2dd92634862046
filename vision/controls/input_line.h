#pragma once
// TInputLine: a one-line text field of at most MaxLen characters. It scrolls sideways (with
// ◄ and ► where text is hidden), selects all its text with the cursor at 0 when it gets the
// focus, edits in insert or overwrite mode (Ins; overwrite shows the block cursor), takes
// the cursor keys and their WordStar control keys, extends the selection with Shift, and
// clears with Ctrl+Y. Tab, Enter, Esc, Up and Down are left to other views.
#include <cstddef>
#include <string>

#include "vision/view.h"

namespace wex {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);

  // The text travels as MaxLen + 1 bytes: the characters and a terminating 0.
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  // Also selects all of the new text.
  void SetData(const void* rec) override;
  void Draw() override;
  // passive, active, selected, arrows.
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Selecting the line (or activating its window while it is selected) selects its text.
  void SetState(uint16_t state, bool enable) override;
  // Selects the whole text (or nothing), with the cursor and the scroll position at 0.
  void SelectAll(bool enable);

  std::string Data;
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

  static constexpr uint8_t kLeftArrow = 0x11;   // ◄
  static constexpr uint8_t kRightArrow = 0x10;  // ►

 private:
  bool CanScroll(int delta) const;
  int MousePos(const TEvent& event) const;
  int MouseDelta(const TEvent& event) const;
  void AdjustSelectBlock();
  void DeleteSelect();
  // Keeps the cursor inside the visible part.
  void KeepCursorInView();

  int anchor_ = 0;
};

}  // namespace wex
