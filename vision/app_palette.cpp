#include <array>
#include <cstdint>

#include "vision/palette.h"

namespace wex {

namespace {

constexpr int kEntries = 71;
using Table = std::array<uint8_t, kEntries>;

// clang-format off
// Colour: the standard 63 entries, then the help window's 8.
constexpr Table kColor = {
    0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24, 0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F,  // 1-15
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F,                                            // 16-23
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E,                                            // 24-31
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,  // 32-46
    0x30, 0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13,  // 47-61
    0x38, 0x00,                                                                                // 62-63
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E,                                            // 64-71
};

// Black and white: light grey, white and dark grey on black or light grey, with the same
// roles as the colour entries (selected items inverted, shortcuts bright).
constexpr Table kBlackWhite = {
    0x07,                                            // 1 desktop
    0x70, 0x78, 0x7F, 0x07, 0x08, 0x0F,              // 2-7 menus and status line
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70,  // 8-15 blue window
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70,  // 16-23 cyan window
    0x70, 0x7F, 0x7F, 0x07, 0x07, 0x70, 0x07, 0x70,  // 24-31 gray window
    // 32-63 gray dialog: frame passive, active, icons; scroll bar page, controls; static
    // text; label normal, selected, shortcut; button normal, default, selected, disabled,
    // shortcut, shadow; cluster normal, selected, shortcut; input line normal, selected,
    // arrows; history arrow, sides; history scroll bar page, controls; list normal,
    // focused, selected, divider; info pane; cluster disabled; reserved.
    0x70, 0x7F, 0x7F, 0x07, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x70,
    0x07, 0x0F, 0x0F, 0x0F, 0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07,
    0x08, 0x00,
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70,  // 64-71 help window
};

// clang-format on

// Monochrome knows normal, bright and inverse: an attribute with a background becomes
// inverse (bright when its foreground is bright), one without becomes normal or bright.
constexpr uint8_t ToMonochrome(uint8_t a) {
  if (a == 0) return 0;
  const int fg = a & 0x0F;
  const bool bright = fg >= 9;
  if ((a >> 4) & 7) return bright ? 0x7F : 0x70;
  return bright ? 0x0F : 0x07;
}

constexpr Table MakeMonochrome() {
  Table t{};
  for (int i = 0; i < kEntries; ++i) t[std::size_t(i)] = ToMonochrome(kBlackWhite[std::size_t(i)]);
  return t;
}

constexpr Table kMonochrome = MakeMonochrome();

const Table& TableOf(int mode) {
  switch (mode) {
    case apBlackWhite:
      return kBlackWhite;
    case apMonochrome:
      return kMonochrome;
    default:
      return kColor;
  }
}

TPalette Slice(int mode, int first, int count) {
  const Table& t = TableOf(mode);
  return TPalette(reinterpret_cast<const char*>(t.data()) + first - 1, std::size_t(count));
}

}  // namespace

TPalette ApplicationPalette(int mode) {
  return Slice(mode, 1, kEntries);
}
TPalette StandardApplicationPalette(int mode) {
  return Slice(mode, 1, 63);
}
TPalette HelpWindowEntries(int mode) {
  return Slice(mode, kHelpPaletteFirstEntry, 8);
}

}  // namespace wex
