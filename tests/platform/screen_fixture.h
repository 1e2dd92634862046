#pragma once
// A screen, a scripted backend, a keyboard and a Crt over them, with functions that read rows
// as text (1-based, trailing blanks dropped) and attributes by cell.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/keyboard.h"
#include "platform/screen/crt.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"

namespace wex::testing {

class ScreenFixture : public ::testing::Test {
 protected:
  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  Crt crt{screen, keyboard, backend};

  // Row `row` (1-based) as UTF-8 text without its trailing blanks.
  std::string Row(int row) const {
    std::string text = screen.RowText(row - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The attribute at column `col`, row `row` (1-based).
  uint8_t AttrAt(int col, int row) const { return screen.at(col - 1, row - 1).attr; }
  // Writes "rNN" at the start of every row, for watching rows move.
  void LabelRows() {
    for (int y = 0; y < VideoBuffer::kRows; ++y) {
      const std::string label = "r" + std::string(y < 9 ? "0" : "") + std::to_string(y + 1);
      screen.PutText(0, y, label, 0x07);
    }
  }
};

// Spaces, for building expected rows.
inline std::string Blanks(int n) {
  return std::string(std::size_t(n), ' ');
}

}  // namespace wex::testing
