#pragma once
// THistoryViewer: the list inside the history window: the entries of one history list,
// newest first. Enter or a double click ends the window with cmOK, Esc with cmCancel.
#include <cstdint>
#include <string>

#include "vision/controls/list_viewer.h"

namespace wex {

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId);

  TPalette GetPalette() const override;  // 6 6 7 6 6
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  // The length of the longest entry.
  int HistoryWidth() const;

  uint8_t HistoryId;
};

}  // namespace wex
