// Parsing what capture-pane -e gives.
#include "tests/e2e/captured_screen.h"

#include <gtest/gtest.h>

namespace wex::e2e {
namespace {

TEST(CapturedScreenTest, ParsesCharactersAndTheirColours) {
  const CapturedScreen s = CapturedScreen::Parse(
      "\x1b[93m\x1b[44m╔═\n\x1b[5mB\x1b[0mx\x1b[38;5;200;48;5;17my\n\x1b[1;97;100mz", 4, 3);
  EXPECT_EQ(s.Row(1), "╔═");
  EXPECT_EQ(s.Row(2), "Bxy");
  EXPECT_EQ(s.Row(3), "z");
  // 93 is a bright colour: 93 - 90 + 8 = 11. 44 is a plain background: 44 - 40 = 4.
  EXPECT_EQ(s.at(1, 1).fg, 11);
  EXPECT_EQ(s.at(1, 1).bg, 4);
  EXPECT_EQ(s.at(2, 1).text, "═");
  EXPECT_EQ(s.at(1, 2).fg, 11) << "the colours go on into the next line";
  EXPECT_TRUE(s.at(1, 2).blink);
  EXPECT_FALSE(s.at(2, 2).blink);
  EXPECT_EQ(s.at(2, 2).fg, -1);
  // One sequence carries both colours: 38;5;200 takes three parameters, and reading resumes at 48.
  EXPECT_EQ(s.at(3, 2).fg, 200);
  EXPECT_EQ(s.at(3, 2).bg, 17);
  EXPECT_TRUE(s.at(1, 3).bold);
  EXPECT_EQ(s.at(1, 3).fg, 15);
  EXPECT_EQ(s.at(1, 3).bg, 8);
  // The last line holds one character, so column 4 was never written and keeps the default blank.
  EXPECT_EQ(s.at(4, 3).text, " ");
}

TEST(CapturedScreenTest, TerminalColoursOfThePcColours) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(TerminalColour(c), expected[c]) << c;
}

}  // namespace
}  // namespace wex::e2e
