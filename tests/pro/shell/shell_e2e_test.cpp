// wexpro on a real terminal, through tmux: the start screen, the end with Alt+X, the
// password typed twice, a whole encode and decode, and batch mode with and without a
// password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sealed/sealed_format.h"
#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

class WexproE2eTest : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT in SetUp keeps gtest from running the test body, so the tests can
  // count on a shell waiting at its prompt.
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(Program())) << Program();
    ASSERT_TRUE(tmux.StartShell());
  }
  static std::string Program() { return TmuxSession::BinPath("wexpro"); }
  // Starts wexpro from the shell, which tells its exit code afterwards as "rc=<code>".
  // (tmux itself may lose the exit status of a pane's own process.)
  void Run(const std::string& arguments = "") {
    // The program's path is quoted so that blanks in it do not split it, while the arguments stay
    // unquoted for the shell to split. The typed line contains "rc=$?" and not a digit, so a wait
    // for "rc=0" is met by the shell's output and not by the echo of the command.
    tmux.SendLine("'" + Program() + "' " + arguments + "; echo \"rc=$?\"");
  }
  TmuxSession tmux;
};

TEST_F(WexproE2eTest, StartsWithTheSettingsWindowAndAltXLeavesAUsableTerminal) {
  Run();
  ASSERT_TRUE(tmux.WaitForText("Alt-X Exit  F10 Menu  F1 Help")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.WaitForText("Wexil! 2.0")) << tmux.lastScreen();
  const CapturedScreen start = tmux.CaptureScreen();
  // Captured rows and columns count from 1 and rows come without trailing blanks: Row(1) is the
  // menu bar and Row(25) the status line.
  EXPECT_EQ(start.Row(1), "  File names   Encrypt/Decrypt    View   Help");
  EXPECT_EQ(start.Row(3).rfind("░╔═════", 0), 0u) << start.Row(3);
  EXPECT_NE(start.Row(3).find("   Wexil! 2.0   "), std::string::npos) << start.Row(3);
  EXPECT_NE(start.Row(5).find("WEXILED!.TXT                    ▐↓▌  -->  Original file"),
            std::string::npos)
      << start.Row(5);
  EXPECT_NE(start.Row(17).find("Input Password"), std::string::npos) << start.Row(17);
  EXPECT_EQ(start.Row(25), " Alt-X Exit  F10 Menu  F1 Help");
  // The desktop blue on light grey, the input lines white on blue.
  EXPECT_EQ(start.at(1, 2).fg, TerminalColour(1));
  EXPECT_EQ(start.at(1, 2).bg, TerminalColour(7));
  // Column 6 of row 5 lies inside the line of the original file's name, just after the first
  // character of the name.
  EXPECT_EQ(start.at(6, 5).bg, TerminalColour(1));
  // tmux gives "1" here while the pane shows the alternate screen. The same query after the exit
  // must give "0", which tells that the program has switched back to the shell's own screen.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");

  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  // The shell works out 42 itself, so "still-42" cannot come from the echo of the typed line: it
  // shows that the shell still reads and runs commands.
  tmux.SendLine("echo still-$((40+2))");
  EXPECT_TRUE(tmux.WaitForText("still-42")) << tmux.lastScreen();
}

TEST_F(WexproE2eTest, DifferentEntriesAreRefused) {
  Run();
  ASSERT_TRUE(tmux.WaitForText("Input Password")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});  // the focused "Input ~P~assword"
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendText("one");
  // One star per typed character: three of them tell that all of "one" has arrived before Enter is
  // sent.
  ASSERT_TRUE(tmux.WaitForText("***")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  // The capital E matters: "Enter password :" is not part of "Re-enter password :", so the two
  // prompts cannot be mistaken for each other.
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendText("two");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Inputs not identical !!")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  // The message must be gone before Alt+X is sent, or the key could still reach the message box
  // instead of the application.
  ASSERT_TRUE(tmux.WaitForTextGone("Inputs not identical !!")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  EXPECT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
}

TEST_F(WexproE2eTest, BatchModeAcceptsAPasswordTypedTwice) {
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << "batch original\n";
  Run("-c");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendText("batch key");
  ASSERT_TRUE(tmux.WaitForText("*********")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendText("batch key");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  EXPECT_EQ(fs::file_size(tmux.dir() / "WEXILED!.WEX"), SealedContainerSize(15));
}

TEST_F(WexproE2eTest, EncodesAndDecodesInteractively) {
  const std::string original = "a letter to encode\n";
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << original;
  Run();
  ASSERT_TRUE(tmux.WaitForText("Input Password")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendText("k");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendText("k");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Re-enter password :")) << tmux.lastScreen();
  tmux.SendKeys({"M-c"});
  ASSERT_TRUE(tmux.WaitForText("Encoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Encoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"M-e"});  // the decrypted file's line
  tmux.SendText("BACK.TXT");
  tmux.SendKeys({"M-d"});
  ASSERT_TRUE(tmux.WaitForText("Decoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Decoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  std::ifstream back(tmux.dir() / "BACK.TXT");
  std::string decoded((std::istreambuf_iterator<char>(back)), {});
  EXPECT_EQ(decoded, original);
  EXPECT_EQ(fs::file_size(tmux.dir() / "WEXILED!.WEX"), SealedContainerSize(original.size()));
}

TEST_F(WexproE2eTest, BatchModeLeftWithEscEndsWithCode5) {
  Run("-c");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  // The line break inside the awaited text ties the two together: the message has to be the last
  // line printed before the shell reports code 5.
  ASSERT_TRUE(tmux.WaitForText("missing password - program aborted.\nrc=5")) << tmux.lastScreen();
  // The password prompt belonged to the program's screen and must have vanished with it, leaving
  // just the message on the shell's screen.
  EXPECT_EQ(tmux.Capture().find("Enter password"), std::string::npos);
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
}

}  // namespace
}  // namespace wex::e2e
