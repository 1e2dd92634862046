/*
 * Turns a terminal capture into a grid of cells that tests can query by column and row. Parse
 * walks the bytes once with a running style: SGR sequences change it, each character is stored
 * with a copy of it, and a newline moves on without resetting it. Cells that no character reaches
 * stay blank with default colours, and Row joins a line's cells and trims the end.
 */
#include "tests/e2e/captured_screen.h"

#include <cassert>

namespace wex::e2e {

namespace {

// An empty parameter counts as 0: "" gives {0} and "1;;4" gives {1, 0, 4}.
std::vector<int> SgrParams(std::string_view s) {
  std::vector<int> out;
  int value = 0;
  bool any = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      out.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  out.push_back(any ? value : 0);
  return out;
}

void ApplySgr(CapturedCell& style, const std::vector<int>& p) {
  // Parameters apply from left to right, so a later one can undo an earlier one; unlisted codes
  // change nothing.
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) {
      style = CapturedCell{};
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 22) {
      style.bold = false;
    } else if (v == 5) {
      style.blink = true;
    } else if (v == 25) {
      style.blink = false;
    } else if (v == 7) {
      style.reverse = true;
    } else if (v == 27) {
      style.reverse = false;
    } else if (v >= 30 && v <= 37) {
      style.fg = v - 30;
    } else if (v >= 90 && v <= 97) {
      style.fg = v - 90 + 8;
    } else if (v == 39) {
      style.fg = -1;
    } else if (v >= 40 && v <= 47) {
      style.bg = v - 40;
    } else if (v >= 100 && v <= 107) {
      style.bg = v - 100 + 8;
    } else if (v == 49) {
      // 38;5;200 uses up three parameters. Without the skip, the 5 would be read again as blink.
      style.bg = -1;
    } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? style.fg : style.bg) = p[i + 2];
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      i += 4;  // direct colour: not used by the programs
    }
  }
}

// A stray continuation byte counts as one byte, so the parser still moves forward.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

CapturedScreen CapturedScreen::Parse(std::string_view captured, int width, int height) {
  CapturedScreen screen;
  screen.width_ = width;
  screen.height_ = height;
  screen.cells_.assign(std::size_t(width * height), CapturedCell{});
  CapturedCell style;
  int row = 0, col = 0;
  std::size_t i = 0;
  while (i < captured.size() && row < height) {
    const auto c = static_cast<unsigned char>(captured[i]);
    if (c == '\n') {
      ++row;
      col = 0;
      ++i;
      continue;
    }
    if (c == 0x1B) {
      if (i + 1 < captured.size() && captured[i + 1] == '[') {
        // Looks for the final byte, 0x40 to 0x7E. Only m touches the style; other sequences are
        // skipped whole.
        std::size_t j = i + 2;
        while (j < captured.size() && !(captured[j] >= 0x40 && captured[j] <= 0x7E)) ++j;
        if (j < captured.size() && captured[j] == 'm')
          ApplySgr(style, SgrParams(captured.substr(i + 2, j - i - 2)));
        i = j + 1;
      } else {
        i += 2;  // a character set selection or the like
      }
      continue;
    }
    const std::size_t n = Utf8Length(c);
    // Characters past the right edge are consumed but not stored, or they would land in the next
    // row's cells.
    if (col < width) {
      CapturedCell cell = style;
      cell.text = std::string(captured.substr(i, n));
      screen.cells_[std::size_t(row * width + col)] = cell;
    }
    ++col;
    i += n;
  }
  return screen;
}

const CapturedCell& CapturedScreen::at(int col, int row) const {
  assert(col >= 1 && col <= width_ && row >= 1 && row <= height_);
  return cells_[std::size_t((row - 1) * width_ + (col - 1))];
}

std::string CapturedScreen::Row(int row) const {
  std::string out;
  for (int col = 1; col <= width_; ++col) out += at(col, row).text;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

int TerminalColour(int dosColour) {
  // The map swaps the red and blue bits, and bit 3, the brightness, is kept: 14 is 6 + 8, kMap[6]
  // is 3, so the result is 11.
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kMap[dosColour & 7] + (dosColour & 8);
}

}  // namespace wex::e2e
