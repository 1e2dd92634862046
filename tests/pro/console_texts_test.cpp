/*
 * Compares wexpro's banner and usage text with fixed copies, first as plain text and then colour
 * by colour. Each test lets a ConsoleWriter collect the output in a string, with colours switched
 * on or off by its second argument. For colours, ParseAnsi splits that string into lines of text
 * and equally long lines of marks, so a wrong colour is reported apart from a wrong word. The last
 * test covers the step that takes the bare program name from a start path.
 */
#include "pro/console_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pro/ansi_grid.h"
#include "tests/pro/expected_texts.h"

namespace wex {
namespace {

TEST(WriteBanner, EndsInColumns59And60InTheCurrentColour) {
  std::string out;
  ConsoleWriter console(out, true);
  WriteBanner(console);
  EXPECT_EQ(out, testing::kBanner);  // no colour sequence even on a terminal
  const testing::AnsiGrid grid = testing::ParseAnsi(out);
  // The banner is pure ASCII, so bytes equal columns: 20 blanks and 39 characters make 59, and 4
  // blanks with 56 signs make 60.
  EXPECT_EQ(grid.text[0].size(), 59u);
  EXPECT_EQ(grid.text[1].size(), 60u);
  EXPECT_EQ(grid.text[1].find_first_not_of(' '), 4u);
}

TEST(ShowUsage, TextWithTheProgramNameAndExitCode1) {
  std::string out;
  ConsoleWriter console(out, false);
  EXPECT_EQ(ShowUsage(console, "wexpro"), 1);
  EXPECT_EQ(out, testing::ExpectedUsage("wexpro"));
}

TEST(ShowUsage, Colours) {
  std::string out;
  ConsoleWriter console(out, true);
  ShowUsage(console, "wexpro");
  const testing::AnsiGrid grid = testing::ParseAnsi(out);
  ASSERT_EQ(grid.text.size(), 23u);  // 21 lines, the empty line, and the end after it
  // Builds the marks of a line in one single colour; it relies on the usage text being ASCII, with
  // one mark for each byte.
  auto all = [&](int line, char mark) { return std::string(grid.text[line].size(), mark); };
  for (int line = 0; line <= 8; ++line) EXPECT_EQ(grid.colours[line], all(line, '7')) << line;
  const std::size_t dod = grid.text[9].find("DOD 5220.22-M");
  ASSERT_NE(dod, std::string::npos);
  // The 13 characters of the standard's name are bright white and end the line; the text before
  // them is grey.
  EXPECT_EQ(grid.colours[9], std::string(dod, '7') + std::string(13, 'F'));
  for (int line = 10; line <= 13; ++line) EXPECT_EQ(grid.colours[line], all(line, '7')) << line;
  // "Example : " takes the first 10 columns in grey, and the colour changes within the line.
  EXPECT_EQ(grid.colours[14], std::string(10, '7') + std::string(grid.text[14].size() - 10, 'D'));
  for (int line = 15; line <= 18; ++line) EXPECT_EQ(grid.colours[line], all(line, 'D')) << line;
  for (int line = 19; line <= 20; ++line) EXPECT_EQ(grid.colours[line], all(line, 'C')) << line;
  EXPECT_EQ(grid.text[21], "");
  EXPECT_EQ(grid.text[14].substr(10), "SET PWORD=\"<my key | a/b>\"");
}

TEST(ProgramFileName, IsTheFileNamePartOfTheStartPath) {
  EXPECT_EQ(ProgramFileName("/work/build/bin/wexpro"), "wexpro");
  EXPECT_EQ(ProgramFileName("./wexpro"), "wexpro");
  EXPECT_EQ(ProgramFileName("wexpro"), "wexpro");
  EXPECT_EQ(ProgramFileName("/opt/WEXPRO.EXE"), "WEXPRO.EXE");
  EXPECT_EQ(ProgramFileName(""), "");
  // A path that ends in a slash has no file name, so the result is empty and not "dir".
  EXPECT_EQ(ProgramFileName("dir/"), "");
}

}  // namespace
}  // namespace wex
