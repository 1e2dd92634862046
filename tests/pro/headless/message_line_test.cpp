/*
 * Checks that FoldMessage makes one line of a message box text: carriage returns and runs of
 * blanks become one blank, and blanks at the ends go.
 */
#include "pro/headless/message_line.h"

#include <gtest/gtest.h>

#include "engine/runs/run_messages.h"

namespace wex {
namespace {

TEST(FoldMessage, LineBreaksAndCentringBlanksBecomeSingleBlanks) {
  struct Case {
    std::string text;
    std::string line;
  };
  // Text made only of breaks and blanks folds to nothing. Blanks inside a name are folded too.
  const Case cases[] = {
      {std::string(kWrongPasswordText), "You entered a wrong password! Decoding aborted."},
      {std::string(kNotAContainerText),
       "Warning : File seems not to be a Wexil! file type ! Continue anyway (OK) or abort "
       "(cancel) ?"},
      {std::string(kDecodingFinishedText), "Decoding finished."},
      {"", ""},
      {"  \r\r  ", ""},
      {"a\rb", "a b"},
      {"\xAF" "name with  two blanks\xAE", "\xAF" "name with two blanks\xAE"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldMessage(c.text), c.line) << c.text;
}

}  // namespace
}  // namespace wex
