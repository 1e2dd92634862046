#pragma once
// THistory: the ▐↓▌ icon beside an input line that opens the history list of HistoryId
// over the line (a click on it, or Down or Ctrl+X while the line is focused) and puts the
// chosen entry into the line. It records the line's text in the list when the line loses
// the focus and when a button is pressed (cmRecordHistory).
#include <cstdint>

#include "vision/view.h"

namespace wex {

class TInputLine;
class THistoryWindow;

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

  void Draw() override;
  TPalette GetPalette() const override;  // arrow, sides
  void HandleEvent(TEvent& event) override;
  // The window to show the list in; derived views may give another.
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  virtual void RecordHistory(const std::string& s);

  TInputLine* Link;  // a view of the same owner; not owned
  uint8_t HistoryId;

  static constexpr const char* kIcon = "\xDE~\x19~\xDD";  // ▐↓▌, the arrow highlighted
};

}  // namespace wex
