#pragma once
// A terminal screen as tmux's capture-pane -e gives it (text with SGR colour sequences),
// parsed into cells: the character and its colours and attributes.
#include <string>
#include <string_view>
#include <vector>

namespace wex::e2e {

struct CapturedCell {
  std::string text = " ";  // one character, UTF-8
  int fg = -1;             // terminal colour number (0..255); -1 the default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class CapturedScreen {
 public:
  CapturedScreen() = default;
  static CapturedScreen Parse(std::string_view captured, int width, int height);

  // Cells by 1-based column and row.
  const CapturedCell& at(int col, int row) const;
  // A row's text (UTF-8), trailing blanks dropped.
  std::string Row(int row) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<CapturedCell> cells_;
};

// The terminal's colour number for a PC colour number 0..15 (the PC counts blue 1, red 4;
// the terminal red 1, blue 4).
int TerminalColour(int dosColour);

}  // namespace wex::e2e
