#pragma once
// TScrollBar: a vertical (one column wide) or horizontal bar with two arrows, a track and a
// thumb showing Value between Min and Max. Clicks on the arrows step by ArStep, clicks on
// the track by PgStep, and the thumb can be dragged; every change of Value is broadcast to
// the owner as cmScrollBarChanged, every click as cmScrollBarClicked. A notch of the mouse
// wheel over the bar moves Value by kWheelArrows arrow steps (vertical) or one (horizontal).
#include <array>
#include <cstdint>

#include "vision/view.h"

namespace wex {

// The parts of a scroll bar, as ScrollStep takes them.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;  // page, arrows, indicator
  void HandleEvent(TEvent& event) override;
  // Tells the owner that Value changed.
  virtual void ScrollDraw();
  // How far a click on `part` moves Value.
  virtual int ScrollStep(int part);
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);
  bool IsVertical() const { return Size.X == 1; }
  // Moves Value as `notch` (-1 up, +1 down) of the mouse wheel does over the bar.
  void ScrollByWheel(int notch);

  // The arrow steps of one notch of the wheel on a vertical bar: three lines of a text.
  static constexpr int kWheelArrows = 3;

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;
  // First arrow, second arrow, track, thumb, track without a thumb (Min = Max).
  std::array<uint8_t, 5> Chars;

 private:
  int GetPos() const;   // thumb cell
  int GetSize() const;  // length of the bar
  int PartAt(TPoint local) const;
  void DrawPos(int pos);
};

}  // namespace wex
