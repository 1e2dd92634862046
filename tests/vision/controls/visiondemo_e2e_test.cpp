// visiondemo on a real terminal, through tmux: its screen arrives with the right characters
// and colours; Tab, Alt+letter, mouse clicks, Enter and Esc work in its dialog, menu and
// message boxes; the terminal is restored when it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

std::string Demo() { return TmuxSession::BinPath("visiondemo"); }

// An SGR mouse report of a left press or release on a 1-based cell.
std::string Mouse(int col, int row, bool press) {
  return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + (press ? "M" : "m");
}

class VisionDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(std::filesystem::exists(Demo())) << Demo();
  }
  void StartDemo() {
    ASSERT_TRUE(tmux.Start(Demo()));
    ASSERT_TRUE(tmux.WaitForText("Alt-X Exit")) << tmux.lastScreen();
  }
  void Click(int col, int row) {
    tmux.SendBytes(Mouse(col, row, true));
    tmux.SendBytes(Mouse(col, row, false));
  }
  std::string Cursor() const { return tmux.Format("#{cursor_x},#{cursor_y}"); }
  // Waits (at most about five seconds) until the terminal's cursor stands at "x,y".
  bool WaitForCursor(const std::string& at) {
    for (int i = 0; i < 250; ++i) {
      if (Cursor() == at) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void ExpectColours(int col, int row, int fg, int bg, const char* what) {
    const CapturedScreen s = tmux.CaptureScreen();
    EXPECT_EQ(s.at(col, row).fg, TerminalColour(fg)) << what;
    EXPECT_EQ(s.at(col, row).bg, TerminalColour(bg)) << what;
  }
  TmuxSession tmux;
};

TEST_F(VisionDemoTest, ScreenArrivesWithItsCharactersAndColours) {
  StartDemo();
  const CapturedScreen s = tmux.CaptureScreen();
  EXPECT_EQ(s.Row(1), "  File  Help");
  std::string pattern;
  for (int i = 0; i < 80; ++i) pattern += "░";
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(s.Row(row), pattern) << "row " << row;
  EXPECT_EQ(s.Row(25), " Alt-X Exit  F2 Dialog");
  ExpectColours(4, 1, 0, 7, "menu bar: black on light grey");
  ExpectColours(3, 1, 4, 7, "menu hot letter F: red on light grey");
  ExpectColours(1, 2, 1, 7, "desktop: blue on light grey");
  ExpectColours(2, 25, 4, 7, "status line key: red");
  ExpectColours(8, 25, 0, 7, "status line text: black");

  // The dialog, centred on the desktop: 52 x 16 from screen column 15, row 5 (1-based).
  tmux.SendKeys({"F2"});
  ASSERT_TRUE(tmux.WaitForText("Demo")) << tmux.lastScreen();
  const CapturedScreen d = tmux.CaptureScreen();
  EXPECT_EQ(d.Row(5).substr(0, 14 * 3), pattern.substr(0, 14 * 3));
  EXPECT_EQ(d.at(15, 5).text, "╔");
  EXPECT_EQ(d.at(17, 5).text + d.at(18, 5).text + d.at(19, 5).text, "[■]");
  EXPECT_EQ(d.at(66, 20).text, "╝");
  ExpectColours(15, 5, 15, 7, "active dialog frame: white on light grey");
  ExpectColours(18, 5, 10, 7, "close icon: light green");
  // The input line (white on blue) with its history icon, the clusters (black on cyan),
  // the default button (light cyan on green) and its shadow.
  ExpectColours(19, 8, 15, 1, "input line");
  EXPECT_EQ(d.at(48, 8).text + d.at(49, 8).text + d.at(50, 8).text, "▐↓▌");
  ExpectColours(49, 8, 0, 2, "history arrow: black on green");
  ExpectColours(48, 8, 2, 7, "history sides: green on light grey");
  EXPECT_NE(d.Row(12).find("[ ] Save settings       (•) Red"), std::string::npos) << d.Row(12);
  ExpectColours(20, 12, 0, 3, "check box: black on cyan");
  ExpectColours(23, 12, 14, 3, "check box hot letter: yellow on cyan");
  EXPECT_NE(d.Row(17).find("OK   ▄      Cancel ▄"), std::string::npos) << d.Row(17);
  ExpectColours(32, 17, 11, 2, "default button: light cyan on green");
  ExpectColours(33, 17, 14, 2, "button hot letter: yellow on green");
  ExpectColours(37, 17, 0, 7, "button shadow: black on light grey");
  // The dialog's shadow darkens the desktop to its right: dark grey on black.
  ExpectColours(67, 10, 8, 0, "window shadow");
  // The cursor is in the input line, at its start.
  EXPECT_TRUE(WaitForCursor("18,7")) << Cursor();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Demo")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(VisionDemoTest, DialogWithTabAltLettersMouseEnterAndEsc) {
  StartDemo();
  tmux.SendKeys({"F2"});
  ASSERT_TRUE(tmux.WaitForText("Demo")) << tmux.lastScreen();
  tmux.SendText("alice");
  ASSERT_TRUE(tmux.WaitForText("alice")) << tmux.lastScreen();
  // Tab: from the input line to the check boxes, the cursor on the first mark.
  tmux.SendKeys({"Tab"});
  EXPECT_TRUE(WaitForCursor("19,11")) << Cursor();
  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("[X] Save settings")) << tmux.lastScreen();
  // Alt+G chooses "Green" from anywhere in the dialog.
  tmux.SendKeys({"M-g"});
  ASSERT_TRUE(tmux.WaitForText("(•) Green")) << tmux.lastScreen();
  // A click on "Verbose" (1-based column 23, row 13).
  Click(23, 13);
  ASSERT_TRUE(tmux.WaitForText("[X] Verbose")) << tmux.lastScreen();
  // Enter presses the default button OK; a message box shows what the dialog held.
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Information")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.WaitForText("Name: alice")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.WaitForText("Save settings: yes, verbose: yes")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.WaitForText("Colour: green")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Information")) << tmux.lastScreen();

  // Again: Down opens the name's history with "alice"; typing replaces the selected name.
  tmux.SendKeys({"F2"});
  ASSERT_TRUE(tmux.WaitForText("alice")) << tmux.lastScreen();
  tmux.SendText("bob");
  ASSERT_TRUE(tmux.WaitForText("bob")) << tmux.lastScreen();
  tmux.SendKeys({"Down"});
  ASSERT_TRUE(tmux.WaitForText("╔═[■]═══")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.WaitForText("║ alice")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});  // takes "alice" (the entry before the recorded "bob")
  ASSERT_TRUE(tmux.WaitForTextGone("║ bob")) << tmux.lastScreen();
  // Esc ends the dialog without taking what it shows: the next OK shows the old settings.
  tmux.SendKeys({"M-n"});
  tmux.SendText("carol");
  ASSERT_TRUE(tmux.WaitForText("carol")) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Demo")) << tmux.lastScreen();

  // A click on the status line's "F2 Dialog" opens it; a click on its close icon ends it.
  Click(16, 25);
  ASSERT_TRUE(tmux.WaitForText("Demo")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.WaitForText("alice")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("carol"), std::string::npos) << tmux.lastScreen();
  Click(18, 5);
  ASSERT_TRUE(tmux.WaitForTextGone("Demo")) << tmux.lastScreen();

  // The menu: Alt+F opens File, Enter chooses "Dialog...", Alt+K presses OK.
  tmux.SendKeys({"M-f"});
  ASSERT_TRUE(tmux.WaitForText("Dialog...")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Demo")) << tmux.lastScreen();
  tmux.SendKeys({"M-k"});
  ASSERT_TRUE(tmux.WaitForText("Name: alice")) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForTextGone("Information")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(VisionDemoTest, TerminalIsRestoredAtExit) {
  ASSERT_TRUE(tmux.StartShell()) << tmux.lastScreen();
  tmux.SendLine("stty -g > tty-before.txt");
  tmux.SendLine(Demo() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.WaitForText("Alt-X Exit")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("EXIT=0")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  tmux.SendLine("stty -g > tty-after.txt; cmp -s tty-before.txt tty-after.txt && echo TTY-$((1+1))");
  EXPECT_TRUE(tmux.WaitForText("TTY-2")) << "terminal modes differ after the program:\n" << tmux.lastScreen();
}

}  // namespace
}  // namespace wex::e2e
