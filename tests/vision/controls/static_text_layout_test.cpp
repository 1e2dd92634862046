/*
 * Checks how static text is broken into lines, without any view or screen. Render turns the
 * laid-out lines into a block of padded rows, which a table compares with the expected picture;
 * two further tests look at the lines directly, for empty results and for the width limit.
 */
#include "vision/controls/static_text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

// The lines as a view would show them: each padded to the width.
std::vector<std::string> Render(std::string_view text, int width, int height) {
  // Starts from blank rows and overwrites each line at its offset. A line must fit within the
  // width, or replace would lengthen the row, and there may be no more lines than `height`, as
  // `rows` is indexed without a check.
  std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), ' '));
  const auto lines = LayoutStaticText(text, width, height);
  for (std::size_t y = 0; y < lines.size(); ++y) rows[y].replace(std::size_t(lines[y].x), lines[y].text.size(), lines[y].text);
  return rows;
}

using Rows = std::vector<std::string>;

struct LayoutCase {
  const char* name;
  std::string text;
  int width;
  int height;
  Rows expected;
};

TEST(StaticTextLayout, Table) {
  // "\3" marks a centred line: "abc" in 6 cells gets (6 - 3) / 2 = 1 blank.
  const LayoutCase cases[] = {
      {"short text", "Hello", 8, 2, {"Hello   ", "        "}},
      {"carriage return breaks", "ab\rcd", 5, 3, {"ab   ", "cd   ", "     "}},
      {"CR LF counts as one break", "ab\r\ncd", 5, 2, {"ab   ", "cd   "}},
      {"two CRs leave an empty line", "ab\r\rcd", 5, 3, {"ab   ", "     ", "cd   "}},
      {"leading blanks kept", "   x\r  y", 6, 2, {"   x  ", "  y   "}},
      {"wrap at the last blank that fits", "one two three", 8, 3, {"one two ", "three   ", "        "}},
      {"blanks at a wrap are dropped", "abc    def", 5, 2, {"abc  ", "def  "}},
      {"word exactly filling the width", "abcde fg", 5, 2, {"abcde", "fg   "}},
      {"word wider than the view is cut", "abcdefgh ij", 5, 3, {"abcde", "fgh  ", "ij   "}},
      {"centred line", "\3ab", 6, 1, {"  ab  "}},
      {"centring rounds down", "\3abc", 6, 1, {" abc  "}},
      {"centring lasts until the carriage return", "\3aa bb\rc", 4, 3, {" aa ", " bb ", "c   "}},
      {"a new centred line after the break", "\3ab cd\r\3e", 4, 3, {" ab ", " cd ", " e  "}},
      {"lines beyond the height are not shown", "a\rb\rc", 3, 2, {"a  ", "b  "}},
      {"a message box line with leading blanks", "    Inputs not identical !!", 35, 1,
       {"    Inputs not identical !!        "}},
  };
  for (const LayoutCase& c : cases) EXPECT_EQ(Render(c.text, c.width, c.height), c.expected) << c.name;
}

TEST(StaticTextLayout, EmptyTextAndZeroWidth) {
  // No text or no room gives no lines at all, not blank ones.
  EXPECT_TRUE(LayoutStaticText("", 10, 3).empty());
  EXPECT_TRUE(LayoutStaticText("abc", 0, 3).empty());
  EXPECT_TRUE(LayoutStaticText("abc", 5, 0).empty());
}

TEST(StaticTextLayout, LineTextsNeverExceedTheWidth) {
  const std::string text = "The quick brown fox jumps over the lazy dog and keeps running far away";
  // Widths below 7 are narrower than "running", so cutting inside a word is covered as well as
  // wrapping at blanks.
  for (int width = 1; width <= 12; ++width) {
    for (const StaticTextLine& line : LayoutStaticText(text, width, 50)) {
      EXPECT_LE(int(line.text.size()) + line.x, width) << "width " << width;
    }
  }
}

}  // namespace
}  // namespace wex
