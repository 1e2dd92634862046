#pragma once
// How a CP437 screen character is shown on a terminal whose character set is not UTF-8
// (LANG=C, POSIX, Latin-1): box, shade, block and arrow glyphs through the terminal's own
// line-drawing set (the terminfo alternate character set, named by its acsc letters), the
// rest as the locale's own character where it has one, else as plain ASCII.
#include <cstdint>

namespace wex {

struct NarrowGlyph {
  // The acsc letter of the line-drawing character ('l' upper left corner, 'q' horizontal
  // line …), or 0 when the glyph is not a line-drawing one.
  char acs = 0;
  // What shows where neither the line-drawing set nor the locale has the glyph: printable
  // ASCII, never a byte above 0x7E.
  char ascii = '?';
};

NarrowGlyph NarrowGlyphOf(uint8_t cp437);

}  // namespace wex
