// The answers of the runs' shell without a screen: nothing is lost unless --force says OK.
#include "pro/headless/headless_run_shell.h"

#include <gtest/gtest.h>

#include "engine/runs/run_messages.h"
#include "platform/console/console_writer.h"

namespace wex {
namespace {

// Asks each question through both MessageBox and MessageBoxRect, which must give the same answer
// and write the same single line.
TEST(HeadlessRunShell, EveryQuestionGetsTheAnswerThatLosesNothing) {
  struct Case {
    std::string text;
    uint16_t options;
    bool force;
    uint16_t answer;
    std::string line;
  };
  using S = RunShell;
  const std::string notContainer =
      "Warning : File seems not to be a Wexil! file type ! Continue anyway (OK) or abort "
      "(cancel) ?";
  const std::string altered =
      "The encoded file has been altered ! Delete (not authentical) decoded file?";
  // With --force only the warning box turns from cancel to OK; questions about deleting or erasing
  // get No either way. The last two rows are plain notices: they return a code, but no answer is
  // added to their line.
  const Case cases[] = {
      {std::string(kNotAContainerText), kWarningBoxOptions, false, S::cmCancel,
       notContainer + " cancel"},
      {std::string(kNotAContainerText), kWarningBoxOptions, true, S::cmOK,
       notContainer + " OK (--force)"},
      // --force never deletes what a run wrote
      {std::string(kAlteredText), kAlteredOptions, false, S::cmNo, altered + " No"},
      {std::string(kAlteredText), kAlteredOptions, true, S::cmNo, altered + " No"},
      {std::string(kUnverifiedEraseText), kUnverifiedEraseOptions, true, S::cmNo,
       "The password could not be verified (high security mode). Erase the encoded file "
       "anyway ? No"},
      {std::string(kWrongPasswordText), kWrongPasswordOptions, false, S::cmCancel,
       "You entered a wrong password! Decoding aborted."},
      {std::string(kEncodingAbortedText), kEncodeBoxOptions, false, S::cmOK, "Encoding aborted"},
  };
  for (const Case& c : cases) {
    std::string errors;
    ConsoleWriter writer(errors, false, "wexpro: ");
    HeadlessRunShell shell(writer, c.force);
    EXPECT_EQ(shell.MessageBox(c.text, c.options), c.answer) << c.line;
    EXPECT_EQ(errors, "wexpro: " + c.line + "\n");
    // Emptied so that the next comparison sees only the line written by MessageBoxRect.
    errors.clear();
    EXPECT_EQ(shell.MessageBoxRect(kWarningBoxRect, c.text, c.options), c.answer) << c.line;
    EXPECT_EQ(errors, "wexpro: " + c.line + "\n");
  }
}

// The same question is put to a shell without force and to one with it, both writing to one
// string. KeyPressed stays false even with force.
TEST(HeadlessRunShell, OverwriteOnlyWithForceAndNoKeyEverArrives) {
  std::string errors;
  ConsoleWriter writer(errors, false);
  HeadlessRunShell refusing(writer, false);
  EXPECT_EQ(refusing.ConfirmOverwrite("out.wex"), RunShell::cmCancel);
  // Searches for the end of the line only, from the file name to the answer, so the words before
  // the name are not checked here.
  EXPECT_NE(errors.find("out.wex Do you want to overwrite the file ? No, abort\n"),
            std::string::npos)
      << errors;
  HeadlessRunShell forced(writer, true);
  EXPECT_EQ(forced.ConfirmOverwrite("out.wex"), RunShell::cmOK);
  EXPECT_FALSE(forced.KeyPressed());
}

}  // namespace
}  // namespace wex
