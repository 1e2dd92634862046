/*
 * Checks the writer that turns code page 437 text with colour numbers into UTF-8 console output,
 * with or without ANSI sequences. Each test collects the output in a string and compares it byte
 * for byte, including newlines and the reset after coloured text.
 */
#include "platform/console/console_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

TEST(ConsoleWriter, PlainOutputHasNoEscapeSequences) {
  std::string out;
  ConsoleWriter console(out, false);
  console.Write("grey ", 7);
  console.WriteLine("red", 4);
  console.WriteLine();
  console.WriteLine("plain");
  EXPECT_EQ(out, "grey red\n\nplain\n");
  EXPECT_FALSE(console.Ansi());
}

TEST(ConsoleWriter, ColoursBecomeAnsiForegroundsAndResetAfterEachText) {
  struct Case {
    int colour;
    std::string sequence;
  };
  // Text colours and ANSI disagree on red and blue, so 1 becomes 34 and 4 becomes 31. Colours from
  // 8 up use the bright range: 9 is 8 + 1 and becomes 94.
  const Case cases[] = {
      {0, "\x1b[30m"},  {1, "\x1b[34m"},  {2, "\x1b[32m"},  {3, "\x1b[36m"},
      {4, "\x1b[31m"},  {5, "\x1b[35m"},  {6, "\x1b[33m"},  {7, "\x1b[37m"},
      {8, "\x1b[90m"},  {9, "\x1b[94m"},  {10, "\x1b[92m"}, {11, "\x1b[96m"},
      {12, "\x1b[91m"}, {13, "\x1b[95m"}, {14, "\x1b[93m"}, {15, "\x1b[97m"},
  };
  for (const Case& c : cases) {
    std::string out;
    ConsoleWriter console(out, true);
    console.WriteLine("x", c.colour);
    EXPECT_EQ(out, c.sequence + "x\x1b[0m\n") << c.colour;
  }
}

TEST(ConsoleWriter, CurrentColourAndEmptyTextSendNoSequence) {
  std::string out;
  ConsoleWriter console(out, true);
  console.Write("a");
  console.Write("", 12);
  // Without text there is no colour sequence, but the newline is still written.
  console.WriteLine({}, 7);
  EXPECT_EQ(out, "a\n");
}

TEST(ConsoleWriter, Cp437IsWrittenAsUtf8) {
  std::string out;
  ConsoleWriter console(out, false);
  console.WriteLine("\xC4\xCD \x84\xE1 \xAF");
  EXPECT_EQ(out, "\u2500\u2550 \u00E4\u00DF \u00BB\n");
}

TEST(ConsoleWriter, ALinePrefixBeginsEveryLineOnce) {
  std::string out;
  ConsoleWriter errors(out, false, "wexpro: ");
  // The prefix comes with the first text of a line, so two writes that share a line get it once,
  // and an empty line gets none.
  errors.Write("first ");
  errors.WriteLine("line");
  errors.WriteLine("second");
  errors.WriteLine();
  EXPECT_EQ(out, "wexpro: first line\nwexpro: second\n\n");
}

}  // namespace
}  // namespace wex
