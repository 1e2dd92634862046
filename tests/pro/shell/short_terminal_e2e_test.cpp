// wexpro on a real terminal of 80 x 24, through tmux: the screen laid out one row shorter, a
// whole encode and decode, the overwrite question answered with Enter keeping the file (in
// the window and in a batch run), a right or middle click on an open menu's "Exit" doing
// nothing, a password of 40 characters typed in the window, and a change of the terminal's
// size.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Where a text stands on the screen: 1-based column (in characters) and row.
std::pair<int, int> CellOf(const CapturedScreen& s, const std::string& utf8) {
  for (int row = 1; row <= s.height(); ++row) {
    const std::string text = s.Row(row);
    const std::size_t at = text.find(utf8);
    if (at == std::string::npos) continue;
    int col = 1;
    for (std::size_t i = 0; i < at; ++i)
      if ((uint8_t(text[i]) & 0xC0) != 0x80) ++col;
    return {col, row};
  }
  return {0, 0};
}

class WexproOn24RowsTest : public ::testing::Test {
 protected:
  WexproOn24RowsTest() : tmux(Options()) {}
  static SessionOptions Options() {
    SessionOptions o;
    o.height = 24;
    return o;
  }
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(TmuxSession::BinPath("wexpro")));
    ASSERT_TRUE(tmux.StartShell());
  }
  // Starts wexpro from the shell, which tells its exit code afterwards as "rc=<code>".
  void Run(const std::string& arguments = "") {
    tmux.SendLine("'" + TmuxSession::BinPath("wexpro") + "' " + arguments + "; echo \"rc=$?\"");
    ASSERT_TRUE(tmux.WaitForText("Alt-X Exit  F10 Menu  F1 Help")) << tmux.lastScreen();
  }
  void TypePasswordTwice(const std::string& password) {
    tmux.SendKeys({"M-p"});
    ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
    tmux.SendText(password);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
    tmux.SendText(password);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForTextGone("Re-enter password :")) << tmux.lastScreen();
  }
  TmuxSession tmux;
};

TEST_F(WexproOn24RowsTest, EncodesAndDecodesAndEnterKeepsAnExistingFile) {
  const std::string original = "a letter to encode on 24 rows\n";
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << original;
  Run();
  const CapturedScreen start = tmux.CaptureScreen();
  EXPECT_EQ(start.Row(1), "  File names   Encrypt/Decrypt    View   Help");
  EXPECT_EQ(start.Row(3).rfind("░╔═════", 0), 0u) << start.Row(3);
  EXPECT_NE(start.Row(22).find("sealed 3.0 container"), std::string::npos) << start.Row(22);
  EXPECT_EQ(start.Row(23).rfind("░╚═════", 0), 0u) << start.Row(23);
  EXPECT_EQ(start.Row(24), " Alt-X Exit  F10 Menu  F1 Help");

  TypePasswordTwice("k");
  tmux.SendKeys({"M-c"});
  ASSERT_TRUE(tmux.WaitForText("Encoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Encoding finished.")) << tmux.lastScreen();
  const std::string container = ReadText(tmux.dir() / "WEXILED!.WEX");
  ASSERT_FALSE(container.empty());

  // Encoding again to the same container: the question keeps the file on Enter.
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << "something else\n";
  tmux.SendKeys({"M-c"});
  ASSERT_TRUE(tmux.WaitForText("Do you want to overwrite the file ?")) << tmux.lastScreen();
  const CapturedScreen question = tmux.CaptureScreen();
  const auto [noCol, noRow] = CellOf(question, "No, abort");
  const auto [yesCol, yesRow] = CellOf(question, "Yes, overwrite");
  ASSERT_GT(noRow, 0) << tmux.lastScreen();
  ASSERT_GT(yesRow, 0) << tmux.lastScreen();
  EXPECT_EQ(question.Row(24), " Alt-X Exit  F10 Menu  F1 Help");
  // The focused button white on green, the other black on green.
  EXPECT_EQ(question.at(noCol, noRow).fg, TerminalColour(15));
  EXPECT_EQ(question.at(yesCol, yesRow).fg, TerminalColour(0));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Do you want to overwrite the file ?")) << tmux.lastScreen();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(tmux.Capture().find("Encoding finished."), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(ReadText(tmux.dir() / "WEXILED!.WEX"), container);

  tmux.SendKeys({"M-e"});  // the decrypted file's line
  tmux.SendText("BACK.TXT");
  tmux.SendKeys({"M-d"});
  ASSERT_TRUE(tmux.WaitForText("Decoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Decoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  EXPECT_EQ(ReadText(tmux.dir() / "BACK.TXT"), original);
}

// A batch run that has to ask shows its question where it can be seen and answered.
TEST_F(WexproOn24RowsTest, ABatchRunAsksInSight) {
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << "batch original\n";
  std::ofstream(tmux.dir() / "WEXILED!.WEX") << "an older container";
  tmux.SendLine("'" + TmuxSession::BinPath("wexpro") + "' -c -ppw; echo \"rc=$?\"");
  ASSERT_TRUE(tmux.WaitForText("Do you want to overwrite the file ?")) << tmux.lastScreen();
  EXPECT_EQ(tmux.CaptureScreen().Row(24), " Alt-X Exit  F10 Menu  F1 Help");
  tmux.SendKeys({"Enter"});  // keeps the file: the run is refused
  ASSERT_TRUE(tmux.WaitForText("rc=6")) << tmux.lastScreen();
  EXPECT_EQ(ReadText(tmux.dir() / "WEXILED!.WEX"), "an older container");
}

TEST_F(WexproOn24RowsTest, ARightOrMiddleClickOnAnOpenMenusExitDoesNothing) {
  Run();
  tmux.SendKeys({"M-f"});
  ASSERT_TRUE(tmux.WaitForText("Exit                 Alt-X")) << tmux.lastScreen();
  const auto [col, row] = CellOf(tmux.CaptureScreen(), "Exit                 Alt-X");
  ASSERT_GT(row, 0);
  const std::string at = std::to_string(col + 1) + ";" + std::to_string(row);
  for (const char* button : {"2", "1"}) {  // right, middle
    SCOPED_TRACE(button);
    tmux.SendBytes(std::string("\x1b[<") + button + ";" + at + "M");
    tmux.SendBytes(std::string("\x1b[<") + button + ";" + at + "m");
    std::this_thread::sleep_for(300ms);
    const std::string screen = tmux.Capture();
    EXPECT_EQ(screen.find("rc="), std::string::npos) << screen;
    EXPECT_NE(screen.find("Exit                 Alt-X"), std::string::npos) << "the menu is still open\n" << screen;
  }
  // Dragged there with the right button from elsewhere, and let go: nothing either.
  tmux.SendBytes("\x1b[<2;60;20M");
  tmux.SendBytes("\x1b[<34;" + at + "M");
  tmux.SendBytes("\x1b[<2;" + at + "m");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(tmux.Capture().find("rc="), std::string::npos) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Exit                 Alt-X")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  EXPECT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
}

TEST_F(WexproOn24RowsTest, AFortyCharacterPasswordTypedInTheWindowOpensTheContainer) {
  const std::string password = "forty characters of a password from file";
  ASSERT_EQ(password.size(), 40u);
  const std::string original = "made in a script\n";
  std::ofstream(tmux.dir() / "NOTE.TXT") << original;
  std::ofstream(tmux.dir() / "key") << password << "\n";
  tmux.SendLine("'" + TmuxSession::BinPath("wexpro") +
                "' -c -oNOTE.TXT -yNOTE.WEX --password-file=key; echo \"rc=$?\"");
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  tmux.SendLine("clear");
  Run("-yNOTE.WEX -eBACK.TXT");
  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendText(password);
  // The field scrolls: "◄" and the last 30 asterisks.
  ASSERT_TRUE(tmux.WaitForText("◄" + std::string(30, '*') + " ")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Re-enter password :")) << tmux.lastScreen();
  tmux.SendText(password);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Re-enter password :")) << tmux.lastScreen();
  tmux.SendKeys({"M-d"});
  ASSERT_TRUE(tmux.WaitForText("Decoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
  EXPECT_EQ(ReadText(tmux.dir() / "BACK.TXT"), original);
}

TEST_F(WexproOn24RowsTest, AChangeOfTheTerminalsSizeLaysTheScreenOutAgain) {
  Run();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("░\n Alt-X Exit  F10 Menu  F1 Help")) << tmux.lastScreen();
  EXPECT_EQ(tmux.CaptureScreen().Row(25), " Alt-X Exit  F10 Menu  F1 Help");
  tmux.Resize(80, 24);
  ASSERT_TRUE(tmux.WaitForText("Alt-X Exit")) << tmux.lastScreen();
  std::this_thread::sleep_for(200ms);
  const CapturedScreen shorter = tmux.CaptureScreen();
  EXPECT_EQ(shorter.Row(24), " Alt-X Exit  F10 Menu  F1 Help");
  EXPECT_EQ(shorter.Row(23).rfind("░╚═════", 0), 0u) << shorter.Row(23);
  // Smaller still: the message, with the keys that leave.
  tmux.Resize(80, 23);
  ASSERT_TRUE(tmux.WaitForText("Ctrl+C or Alt+X leaves the program.")) << tmux.lastScreen();
  tmux.Resize(80, 24);
  ASSERT_TRUE(tmux.WaitForText("Alt-X Exit  F10 Menu  F1 Help")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  EXPECT_TRUE(tmux.WaitForText("rc=0")) << tmux.lastScreen();
}

}  // namespace
}  // namespace wex::e2e
