// wexpro with standard input or output redirected, or a standard stream named with "-",
// and a terminal at hand: the password is asked there with the echo off (twice for an
// encode), and the run happens without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

class HeadlessE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(tmux.StartShell());
    std::ofstream(tmux.dir() / "a.txt", std::ios::binary) << "the plain text\n";
  }
  std::string Wexpro() const { return "'" + TmuxSession::BinPath("wexpro") + "'"; }
  TmuxSession tmux;
};

TEST_F(HeadlessE2eTest, ThePasswordIsAskedOnTheTerminalWithoutEcho) {
  tmux.SendLine("env -u PWORD " + Wexpro() + " -c -o- -y- <a.txt >a.wex; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendLine("one key");
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendLine("other key");
  ASSERT_TRUE(tmux.WaitForText("Inputs not identical !!")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.WaitForText("Inputs not identical !!\nEnter password :")) << tmux.lastScreen();
  tmux.SendLine("one key");
  // The second prompt of the second try: the first try's prompts are still on the screen.
  ASSERT_TRUE(tmux.WaitForText("Inputs not identical !!\nEnter password :\nRe-enter password :"))
      << tmux.lastScreen();
  tmux.SendLine("one key");
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("key"), std::string::npos) << "the password was echoed";
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");

  // A decode asks once; standard output is the terminal, so the text appears there. The
  // screen is cleared first, so that the prompt waited for is the decode's own.
  tmux.SendLine("clear");
  ASSERT_TRUE(tmux.WaitForTextGone("Enter password :")) << tmux.lastScreen();
  tmux.SendLine("env -u PWORD " + Wexpro() + " -d -y- -e- <a.wex; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendLine("one key");
  ASSERT_TRUE(tmux.WaitForText("the plain text\nrc=0")) << tmux.lastScreen();

  // The echo is back after the prompt.
  tmux.SendLine("echo visible-$((40+2))");
  ASSERT_TRUE(tmux.WaitForText("echo visible-$((40+2))\nvisible-42")) << tmux.lastScreen();
}

TEST_F(HeadlessE2eTest, ADashOnATerminalIsAStreamAsWithGpg) {
  tmux.SendLine(Wexpro() + " -c -oa.txt -ya.wex -pkey </dev/null; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  tmux.SendLine("clear");
  ASSERT_TRUE(tmux.WaitForTextGone("rc=0")) << tmux.lastScreen();
  // Standard input and output are the terminal: the run still works without a screen,
  // asks for the password there and prints the decoded file.
  tmux.SendLine("env -u PWORD " + Wexpro() + " -d -ya.wex -e-; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  tmux.SendLine("key");
  ASSERT_TRUE(tmux.WaitForText("the plain text\nrc=0")) << tmux.lastScreen();
  EXPECT_FALSE(fs::exists(tmux.dir() / "-")) << "a file named \"-\" was written";
}

TEST_F(HeadlessE2eTest, APasswordTypedWithACharacterCodePage437LacksIsRefused) {
  tmux.SendLine("env -u PWORD " + Wexpro() + " -c -oa.txt -ya.wex </dev/null; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendLine("\xE2\x82\xAC uro");
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendLine("\xE2\x82\xAC uro");
  // The line wraps at the pane's 80 columns.
  ASSERT_TRUE(tmux.WaitForText("rc=5")) << tmux.lastScreen();
  std::string screen = tmux.Capture();
  screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
  EXPECT_NE(screen.find("wexpro: cannot use the password typed: it holds a character that code "
                        "page 437 lacks"),
            std::string::npos)
      << tmux.lastScreen();
  EXPECT_FALSE(fs::exists(tmux.dir() / "a.wex"));
}

TEST_F(HeadlessE2eTest, AnEmptyEntryEndsWithTheMissingPasswordLine) {
  tmux.SendLine("env -u PWORD " + Wexpro() + " -c -oa.txt -ya.wex </dev/null; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("wexpro: missing password - program aborted.\nrc=5"))
      << tmux.lastScreen();
  EXPECT_FALSE(fs::exists(tmux.dir() / "a.wex"));
}

TEST_F(HeadlessE2eTest, CtrlCAtThePromptGivesTheEchoBack) {
  tmux.SendLine("env -u PWORD " + Wexpro() + " -d -ya.wex -e- </dev/null; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendKeys({"C-c"});
  // The interrupt ends the program and the rest of the shell's command line: the shell's
  // prompt follows the password prompt at once.
  ASSERT_TRUE(tmux.WaitForText("Enter password :\n$")) << tmux.lastScreen();
  // No exit status was echoed: "rc=" and a digit (the command line itself may wrap before its
  // own "rc=$?", as the folder's name is long or short).
  EXPECT_FALSE(std::regex_search(tmux.Capture(), std::regex("\nrc=[0-9]"))) << tmux.lastScreen();
  // The shell runs the next command in the modes the program left: the echo is on again.
  tmux.SendLine("stty -a | tr ' ' '\\n' | grep -x -e echo -e -echo | sed 's/^/modes:/'");
  ASSERT_TRUE(tmux.WaitForText("\nmodes:")) << tmux.lastScreen();
  EXPECT_NE(tmux.Capture().find("\nmodes:echo"), std::string::npos) << tmux.lastScreen();
}

// Ctrl+Z at the prompt gives the shell its echo; after fg the prompt takes it away again,
// so that nothing typed then is shown.
// True once the terminal `tty` has its echo off, within a few seconds.
bool EchoTurnsOff(const std::string& tty) {
  for (int i = 0; i < 100; ++i) {
    const std::string command = "stty -F '" + tty + "' -a 2>/dev/null | grep -qw -- -echo";
    if (std::system(command.c_str()) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST_F(HeadlessE2eTest, CtrlZAndFgKeepThePasswordHidden) {
  tmux.SendLine("env -u PWORD " + Wexpro() + " -c -oa.txt -ya.wex </dev/null; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("rc=148")) << tmux.lastScreen();
  // The shell has the terminal with its echo on.
  tmux.SendLine("echo shown-$((40+2))");
  ASSERT_TRUE(tmux.WaitForText("echo shown-$((40+2))\nshown-42")) << tmux.lastScreen();
  tmux.SendLine("fg; echo fg-rc=$?");
  // Typed only once the program has the terminal again with its echo off: a key typed
  // earlier would be echoed by the terminal while the shell still had it. fg names the job
  // once the shell has left its line editor.
  ASSERT_TRUE(tmux.WaitForText("fg; echo fg-rc=$?\nenv -u PWORD")) << tmux.lastScreen();
  ASSERT_TRUE(EchoTurnsOff(tmux.Format("#{pane_tty}"))) << tmux.lastScreen();
  tmux.SendLine("hidden key");
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendLine("hidden key");
  ASSERT_TRUE(tmux.WaitForText("fg-rc=0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("hidden"), std::string::npos) << "the password was echoed";
  EXPECT_TRUE(fs::exists(tmux.dir() / "a.wex"));
}

}  // namespace
}  // namespace wex::e2e
