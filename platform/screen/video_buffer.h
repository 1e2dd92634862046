#pragma once
// The 80 x 25 text screen: one code page 437 character and one attribute byte
// (background * 16 + foreground, +128 blink) per cell, and the hardware cursor. Everything
// that draws writes here; a terminal backend shows it. Saving and restoring the screen is
// copying the object.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wex {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Cursor {
  int x = 0;  // 0-based column
  int y = 0;  // 0-based row
  bool visible = true;
  bool block = false;  // the block shape of overwrite mode, else an underline
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

class VideoBuffer {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  // Cells by 0-based column and row; asserts the position is on the screen.
  Cell& at(int x, int y);
  const Cell& at(int x, int y) const;
  static bool Contains(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }

  void Fill(Cell c);
  // Writes CP437 text from (x, y) on one row in one attribute, clipped at the right edge.
  void PutText(int x, int y, std::string_view cp437, uint8_t attr);

  Cursor& cursor() { return cursor_; }
  const Cursor& cursor() const { return cursor_; }

  // The screen as text: each row as UTF-8 (glyphs of code page 437), rows joined by '\n'.
  std::string RowText(int y) const;
  std::string Text() const;
  // The CP437 characters of a row (for byte-exact comparisons).
  std::string RowBytes(int y) const;
  // The attributes of a row as two upper-case hex digits per cell ("1E1E1F…"), for
  // comparing colours apart from the text.
  std::string RowAttrs(int y) const;

  friend bool operator==(const VideoBuffer&, const VideoBuffer&) = default;

 private:
  std::array<Cell, kColumns * kRows> cells_{};
  Cursor cursor_{};
};

}  // namespace wex
