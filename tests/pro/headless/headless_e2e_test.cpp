// wexpro with standard input or output redirected but a terminal at hand: the password is
// asked there with the echo off (twice for an encode), and the run happens without a
// screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendLine("one key");
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("key"), std::string::npos) << "the password was echoed";
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");

  // A decode asks once; standard output is the terminal, so the text appears there.
  tmux.SendLine("env -u PWORD " + Wexpro() + " -d -y- -e- <a.wex; echo rc=$?");
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendLine("one key");
  ASSERT_TRUE(tmux.WaitForText("the plain text\nrc=0")) << tmux.lastScreen();

  // The echo is back after the prompt.
  tmux.SendLine("echo visible-$((40+2))");
  ASSERT_TRUE(tmux.WaitForText("echo visible-$((40+2))\nvisible-42")) << tmux.lastScreen();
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
  // The interrupt ends the program and the rest of the shell's command line.
  tmux.SendLine("echo visible-$((40+2))");
  ASSERT_TRUE(tmux.WaitForText("echo visible-$((40+2))\nvisible-42")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("rc=0"), std::string::npos);
}

}  // namespace
}  // namespace wex::e2e
