#pragma once
// TWindow: a framed, selectable group with a title, a shadow and a window palette. It moves
// the focus with Tab and Shift+Tab (after its subviews had the key), closes on cmClose
// (or turns it into cmCancel while modal) and zooms on cmZoom.
#include <string>

#include "vision/group.h"

namespace wex {

class TFrame;

class TWindow : public TGroup {
 public:
  // Flags move, grow, close and zoom; a shadow; the blue window palette.
  TWindow(const TRect& bounds, std::string title, int number);

  // Takes the window out of its owner and destroys it, if Valid(cmClose).
  virtual void Close();
  virtual std::string GetTitle(int maxSize);
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  virtual void Zoom();

  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;  // owned as a subview
  std::string Title;

  // The smallest size a window can be dragged to.
  static constexpr TPoint MinWinSize{16, 6};
};

}  // namespace wex
