#pragma once
// One line of cells that a view fills and then writes to the screen with WriteLine or
// WriteBuf. Positions past the end of the buffer are ignored.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen/video_buffer.h"

namespace wex {

class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 256;

  // `count` cells from `indent`: character c (0 keeps the characters) in attr (0 keeps the
  // attributes).
  void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
  // The characters of `str` from `indent`, in attr (0 keeps the attributes).
  void MoveStr(int indent, std::string_view str, uint8_t attr);
  // A text with '~' marks: the characters between two marks take the high byte of attrs,
  // the others its low byte; the marks themselves are not shown.
  void MoveCStr(int indent, std::string_view str, uint16_t attrs);
  // `count` characters from `source` from `indent`, in attr (0 keeps the attributes).
  void MoveBuf(int indent, const uint8_t* source, uint8_t attr, int count);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, uint8_t c);

  Cell& operator[](int i) { return cells_[std::size_t(i)]; }
  const Cell& operator[](int i) const { return cells_[std::size_t(i)]; }
  const Cell* data() const { return cells_.data(); }

 private:
  std::array<Cell, kMaxWidth> cells_{};
};

}  // namespace wex
