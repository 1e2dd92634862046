#include "tests/pro/ansi_grid.h"

#include <cstdlib>

namespace wex::testing {
namespace {

// ANSI colour index (red = 1, blue = 4) back to the text colour number (blue = 1, red = 4).
char ColourMark(int sgr) {
  static constexpr int kTextOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int colour = -1;
  if (sgr >= 30 && sgr <= 37) colour = kTextOrder[sgr - 30];
  if (sgr >= 90 && sgr <= 97) colour = 8 + kTextOrder[sgr - 90];
  if (colour < 0) return '.';
  return "0123456789ABCDEF"[colour];
}

}  // namespace

AnsiGrid ParseAnsi(const std::string& output) {
  AnsiGrid grid;
  grid.text.emplace_back();
  grid.colours.emplace_back();
  char mark = '.';
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    if (c == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      const std::size_t end = output.find('m', i);
      mark = ColourMark(std::atoi(output.substr(i + 2, end - i - 2).c_str()));
      i = end;
    } else if (c == '\n') {
      grid.text.emplace_back();
      grid.colours.emplace_back();
    } else if (c != '\r') {
      grid.text.back() += c;
      // one mark per character: UTF-8 continuation bytes add none
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) grid.colours.back() += mark;
    }
  }
  return grid;
}

}  // namespace wex::testing
