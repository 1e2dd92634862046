#pragma once
// THistoryWindow: the window that THistory opens over its input line: a THistoryViewer in
// a frame with only a close icon, and two scroll bars.
#include <cstdint>
#include <string>

#include "vision/controls/history_viewer.h"
#include "vision/window.h"

namespace wex {

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  // frame passive, frame active, frame icon, scroll-bar page, scroll-bar controls, viewer
  // normal, viewer selected.
  TPalette GetPalette() const override;
  // The focused entry.
  std::string GetSelection();

  THistoryViewer* Viewer = nullptr;  // owned as a subview
};

}  // namespace wex
