#pragma once
// THelpWindow: the window that shows a help file, 50 x 18 and centred, titled "Help",
// with the usual window flags (move, grow, close, zoom) and no number. Inside its frame, at
// 2 columns and 1 row from the edges, the help viewer; on the right and bottom edges its
// scroll bars, which take the keys the viewer leaves. Its colours are the help-window
// entries at the end of the application palette. Its frame moves, sizes, zooms and closes it
// like any window's, also while it runs modally.
#include <cstdint>
#include <memory>

#include "vision/help/help_file.h"
#include "vision/window.h"

namespace wex {

class THelpViewer;

class THelpWindow : public TWindow {
 public:
  // Shows the topic of `context` from `file` (which the viewer keeps).
  THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);

  // Frame passive, frame active, frame icons, scroll-bar page, scroll-bar controls, text,
  // cross reference, selected cross reference: application entries 64 to 71.
  TPalette GetPalette() const override;
  // cmClose (the close icon, Alt+F3) ends the window with cmClose while it runs modally, as
  // Esc in the viewer does; otherwise the window's normal close handling closes it.
  void HandleEvent(TEvent& event) override;

  THelpViewer* Viewer = nullptr;  // owned as a subview

  static constexpr int kWidth = 50;
  static constexpr int kHeight = 18;
};

}  // namespace wex
