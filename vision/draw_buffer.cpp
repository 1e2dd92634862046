/*
 * Fills the cells of one line, clipping at both ends so that callers may pass positions outside
 * the buffer.
 */
#include "vision/draw_buffer.h"

namespace wex {

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxWidth; ++i) {
    // Cells left of the buffer still use up the count: indent -2 and count 5 fill cells 0 to 2.
    if (i < 0) continue;
    if (c != 0) cells_[std::size_t(i)].ch = c;
    if (attr != 0) cells_[std::size_t(i)].attr = attr;
  }
}

void TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  MoveBuf(indent, reinterpret_cast<const uint8_t*>(str.data()), attr, int(str.size()));
}

void TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  bool high = false;
  int i = indent;
  for (char c : str) {
    if (c == '~') {
      high = !high;
      continue;
    }
    // A mark takes no column. "~Y~es" with attrs 0x2F70 fills three cells: Y in 0x2F, then e and s
    // in 0x70. Unlike in the other methods, an attribute of 0 is stored.
    if (i >= 0 && i < kMaxWidth)
      cells_[std::size_t(i)] = Cell{uint8_t(c), uint8_t(high ? attrs >> 8 : attrs & 0xFF)};
    ++i;
  }
}

void TDrawBuffer::MoveBuf(int indent, const uint8_t* source, uint8_t attr, int count) {
  for (int k = 0; k < count; ++k) {
    const int i = indent + k;
    // Skipping also passes over the source character, so text is cut at the left and not shifted.
    if (i < 0) continue;
    if (i >= kMaxWidth) break;
    cells_[std::size_t(i)].ch = source[k];
    if (attr != 0) cells_[std::size_t(i)].attr = attr;
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxWidth) cells_[std::size_t(indent)].attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
  if (indent >= 0 && indent < kMaxWidth) cells_[std::size_t(indent)].ch = c;
}

}  // namespace wex
