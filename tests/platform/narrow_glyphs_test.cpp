// The glyphs for a terminal whose character set is not UTF-8: the frames, shades, blocks and
// arrows of the windows through the terminal's line-drawing set, and for every character
// an ASCII stand-in that is printable and never above 0x7E.
#include "platform/terminal/narrow_glyphs.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

TEST(NarrowGlyphsTest, WindowGlyphsUseTheLineDrawingSet) {
  struct Case {
    uint8_t cp437;
    const char* what;
    char acs;
  };
  const Case cases[] = {
      {0xDA, "┌", 'l'}, {0xBF, "┐", 'k'}, {0xC0, "└", 'm'}, {0xD9, "┘", 'j'},
      {0xC9, "╔", 'l'}, {0xBB, "╗", 'k'}, {0xC8, "╚", 'm'}, {0xBC, "╝", 'j'},
      {0xC4, "─", 'q'}, {0xCD, "═", 'q'}, {0xB3, "│", 'x'}, {0xBA, "║", 'x'},
      {0xC3, "├", 't'}, {0xB4, "┤", 'u'}, {0xC1, "┴", 'v'}, {0xC2, "┬", 'w'},
      {0xC7, "╟", 't'}, {0xB6, "╢", 'u'}, {0xCF, "╧", 'v'}, {0xD1, "╤", 'w'},
      {0xB0, "░", 'a'}, {0xB1, "▒", 'a'}, {0xB2, "▓", 'a'}, {0xDB, "█", '0'},
      {0xFE, "■", '0'}, {0xDC, "▄", 's'}, {0xDF, "▀", 'o'}, {0x18, "↑", '-'},
      {0x19, "↓", '.'}, {0x1E, "▲", '-'}, {0x1F, "▼", '.'}, {0x10, "►", '+'},
      {0x11, "◄", ','}, {0x07, "•", '~'},
  };
  for (const Case& c : cases) EXPECT_EQ(NarrowGlyphOf(c.cp437).acs, c.acs) << c.what;
}

TEST(NarrowGlyphsTest, TextStaysAndTheRestHasAPrintableAsciiStandIn) {
  for (int c = 0x20; c < 0x7F; ++c) {
    EXPECT_EQ(NarrowGlyphOf(uint8_t(c)).acs, 0) << c;
    EXPECT_EQ(NarrowGlyphOf(uint8_t(c)).ascii, char(c)) << c;
  }
  for (int c = 0; c < 256; ++c) {
    const char a = NarrowGlyphOf(uint8_t(c)).ascii;
    EXPECT_GE(a, 0x20) << c;
    EXPECT_LE(a, 0x7E) << c;
  }
  struct Case {
    uint8_t cp437;
    const char* what;
    char ascii;
  };
  const Case cases[] = {
      {0x82, "é", 'e'}, {0x8E, "Ä", 'A'}, {0x94, "ö", 'o'}, {0xAE, "«", '<'},
      {0xAF, "»", '>'}, {0xDE, "▐", '['}, {0xDD, "▌", ']'}, {0x19, "↓", 'v'},
      {0xC9, "╔", '+'}, {0xC4, "─", '-'}, {0xB3, "│", '|'}, {0x00, "NUL", ' '},
      {0xFF, "no-break space", ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(NarrowGlyphOf(c.cp437).ascii, c.ascii) << c.what;
}

}  // namespace
}  // namespace wex
