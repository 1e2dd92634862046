/*
 * Keeps the cells row after row in one array and reads them back as UTF-8 text, raw bytes or hex
 * attributes. PutText clips to the screen, while the row readers rely on the assert in at() to
 * catch a bad row.
 */
#include "platform/screen/video_buffer.h"

#include <cassert>

#include "platform/text/cp437.h"

namespace wex {

Cell& VideoBuffer::at(int x, int y) {
  assert(Contains(x, y));
  // Column 5 of row 2 is cell 2 * 80 + 5 = 165.
  return cells_[y * kColumns + x];
}

const Cell& VideoBuffer::at(int x, int y) const {
  assert(Contains(x, y));
  return cells_[y * kColumns + x];
}

void VideoBuffer::Fill(Cell c) { cells_.fill(c); }

void VideoBuffer::PutText(int x, int y, std::string_view cp437, uint8_t attr) {
  if (y < 0 || y >= kRows) return;
  for (char c : cp437) {
    if (x >= kColumns) break;
    // Characters left of the screen are skipped but still counted: text put at x = -2 shows its
    // third character in column 0.
    if (x >= 0) at(x, y) = Cell{uint8_t(c), attr};
    ++x;
  }
}

std::string VideoBuffer::RowText(int y) const {
  std::string out;
  for (int x = 0; x < kColumns; ++x) AppendUtf8(out, Cp437Glyph(at(x, y).ch));
  return out;
}

std::string VideoBuffer::Text() const {
  std::string out;
  for (int y = 0; y < kRows; ++y) {
    if (y) out += '\n';
    out += RowText(y);
  }
  return out;
}

std::string VideoBuffer::RowBytes(int y) const {
  std::string out;
  for (int x = 0; x < kColumns; ++x) out += char(at(x, y).ch);
  return out;
}

std::string VideoBuffer::RowAttrs(int y) const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int x = 0; x < kColumns; ++x) {
    out += kHex[at(x, y).attr >> 4];
    out += kHex[at(x, y).attr & 0x0F];
  }
  return out;
}

}  // namespace wex
