// The real terminal path of the platform layer, through tmux: the probe program's screen
// arrives with its characters and colours, keys and mouse reports are decoded to DOS codes,
// the terminal is handed to a child and taken back, a small terminal gets its message, and
// the terminal is restored on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text/cp437.h"
#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

std::string Probe() {
  return TmuxSession::TestBinPath("terminal_probe");
}

// The probe's row 11: "Keys: 27/1 0/72 …", the last key at the end.
std::string LastKey(const std::string& screen) {
  const std::size_t at = screen.find("Keys:");
  if (at == std::string::npos) return "";
  const std::string line = screen.substr(at, screen.find('\n', at) - at);
  // If the line has no space, rfind gives npos, and adding 1 wraps to 0, so the whole line comes
  // back.
  return line.substr(line.rfind(' ') + 1);
}

// Starts a fresh probe for each test and ends the setup only when its screen has arrived. `count`
// mirrors the probe's own event counter, which starts at 0, so events that a test expects to check
// through Step have to be sent through it.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(Probe())) << Probe();
    ASSERT_TRUE(tmux.Start(Probe()));
    ASSERT_TRUE(tmux.WaitForText("Terminal probe")) << tmux.lastScreen();
  }
  // Sends something, waits until the probe has counted one more event.
  template <typename Send>
  void Step(Send send) {
    send();
    ++count;
    // The newline closes the number, so that "Count: 1" is not found in "Count: 10". The probe
    // writes its keys line and event line before the count, so both are current once the count
    // shows.
    ASSERT_TRUE(tmux.WaitForText("Count: " + std::to_string(count) + "\n")) << tmux.lastScreen();
  }
  TmuxSession tmux;
  int count = 0;
};

TEST_F(ProbeTest, BoxCharactersAndColoursArrive) {
  const CapturedScreen s = tmux.CaptureScreen();
  // The frame is 40 columns wide: two corners and 38 line characters between them.
  std::string top = "╔", bottom = "╚";
  for (int i = 0; i < 38; ++i) top += "═", bottom += "═";
  EXPECT_EQ(s.Row(1), top + "╗");
  EXPECT_EQ(s.Row(2), "║ Terminal probe                       ║");
  EXPECT_EQ(s.Row(3), bottom + "╝");
  // Yellow on blue.
  EXPECT_EQ(s.at(1, 1).fg, TerminalColour(14));
  EXPECT_EQ(s.at(1, 1).bg, TerminalColour(1));
  EXPECT_EQ(s.at(1, 1).bg, 4) << "the PC's blue is the terminal's colour 4";
  // The sixteen foregrounds on black, and the eight backgrounds.
  for (int c = 0; c < 16; ++c) {
    // Each label is padded to four cells, so colour c begins at column 1 + 4c: colour 15 stands at
    // column 61.
    const CapturedCell& cell = s.at(1 + 4 * c, 5);
    EXPECT_EQ(cell.text, "C") << "colour " << c;
    EXPECT_EQ(cell.fg, TerminalColour(c)) << "colour " << c;
    EXPECT_EQ(cell.bg, 0) << "colour " << c;
    EXPECT_FALSE(cell.blink);
  }
  for (int b = 0; b < 8; ++b) {
    const CapturedCell& cell = s.at(1 + 4 * b, 6);
    EXPECT_EQ(cell.text, "B") << "background " << b;
    EXPECT_EQ(cell.bg, TerminalColour(b)) << "background " << b;
    // White is 15 on both sides: the low bits 7 map to 7, and the brightness adds 8.
    EXPECT_EQ(cell.fg, 15) << "background " << b;
  }
  // Blinking yellow, then white without blinking.
  EXPECT_TRUE(s.at(1, 7).blink);
  // BLINK fills columns 1 to 5. Column 6 is the space after it, already written without the blink
  // attribute, and column 7 is the first letter of the next word.
  EXPECT_TRUE(s.at(5, 7).blink);
  EXPECT_EQ(s.at(1, 7).fg, TerminalColour(14));
  EXPECT_FALSE(s.at(6, 7).blink);
  EXPECT_EQ(s.at(7, 7).fg, 15);
  EXPECT_EQ(s.Row(7), "BLINK shades ░▒▓█ arrows ↑↓→← guillemets »« accents éüß");
  // The hardware cursor stands where the probe put it (column 1, row 14), in mouse mode.
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y} #{cursor_flag}"), "0,13 1");
  // The program draws on the alternate screen and has asked for mouse reports in the SGR form.
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_sgr_flag}"), "1 1");
  tmux.SendKeys({"q"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(ProbeTest, All256CharactersArriveAsTheirGlyphs) {
  const CapturedScreen s = tmux.CaptureScreen();
  for (int c = 0; c < 256; ++c) {
    std::string glyph;
    AppendUtf8(glyph, Cp437Glyph(uint8_t(c)));
    // The block starts at row 22 with 64 characters a row: character 200 is at column 1 + 8 = 9
    // and row 22 + 3 = 25.
    const CapturedCell& cell = s.at(1 + c % 64, 22 + c / 64);
    EXPECT_EQ(cell.text, glyph) << "character " << c;
    EXPECT_EQ(cell.fg, 15) << "character " << c;
    EXPECT_EQ(cell.bg, TerminalColour(1)) << "character " << c;
  }
}

TEST_F(ProbeTest, CharacterSevenRingsTheBellAndDrawsNothing) {
  // The flag has to be clear beforehand, or finding it set afterwards would prove nothing.
  EXPECT_EQ(tmux.Format("#{window_bell_flag}"), "0");
  Step([&] { tmux.SendKeys({"b"}); });
  EXPECT_EQ(tmux.Format("#{window_bell_flag}"), "1");
  // The probe puts the cursor on row 14 before it waits for a key, so a glyph drawn for character
  // 7 would show up in this row.
  EXPECT_EQ(tmux.CaptureScreen().Row(14), "");
}

TEST_F(ProbeTest, KeysArriveAsDosCodes) {
  // Each case fills one of keys, bytes and text. The loop below tries them in that order and sends
  // the first that is not empty.
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // tmux key names
    std::string bytes;              // or raw bytes
    std::string text;               // or literal text
    std::string code;               // character/scan code as the probe shows it
  };
  // The expected codes are character/scan, with character 0 for keys that have none. The é becomes
  // 130, its place in code page 437, while € has no place there and arrives as 63, the question
  // mark. ESC with x directly behind it has to read as Alt+X, 0/45, but ESC with nothing after it
  // as the key itself, 27/1.
  const Case cases[] = {
      {"a lone ESC", {"Escape"}, "", "", "27/1"},
      {"Up", {"Up"}, "", "", "0/72"},
      {"Down", {"Down"}, "", "", "0/80"},
      {"Left", {"Left"}, "", "", "0/75"},
      {"Right", {"Right"}, "", "", "0/77"},
      {"Home", {"Home"}, "", "", "0/71"},
      {"End", {"End"}, "", "", "0/79"},
      {"PgUp", {"PPage"}, "", "", "0/73"},
      {"PgDn", {"NPage"}, "", "", "0/81"},
      {"Ins", {"IC"}, "", "", "0/82"},
      {"Del", {"DC"}, "", "", "0/83"},
      {"F1", {"F1"}, "", "", "0/59"},
      {"F10", {"F10"}, "", "", "0/68"},
      {"Alt+X", {"M-x"}, "", "", "0/45"},
      {"Alt+C", {"M-c"}, "", "", "0/46"},
      {"Alt+0", {"M-0"}, "", "", "0/129"},
      {"Alt+5", {"M-5"}, "", "", "0/124"},
      {"Shift+Tab", {"BTab"}, "", "", "0/15"},
      {"Tab", {"Tab"}, "", "", "9/15"},
      {"Enter", {"Enter"}, "", "", "13/28"},
      {"Backspace", {"BSpace"}, "", "", "8/14"},
      {"Ctrl+A", {"C-a"}, "", "", "1/30"},
      {"Ctrl+Z", {"C-z"}, "", "", "26/44"},
      {"a letter", {}, "", "a", "97/0"},
      {"é", {}, "", "é", "130/0"},
      {"a character code page 437 lacks", {}, "", "€", "63/0"},
      {"ESC and a letter in one write", {}, "\x1bx", "", "0/45"},
      {"ESC alone as a raw byte", {}, "\x1b", "", "27/1"},
  };
  // One probe serves all cases, so its key list keeps growing and only the newest entry is
  // compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step([&] {
      if (!c.keys.empty())
        tmux.SendKeys(c.keys);
      else if (!c.bytes.empty())
        tmux.SendBytes(c.bytes);
      else
        tmux.SendText(c.text);
    });
    EXPECT_EQ(LastKey(tmux.lastScreen()), c.code);
  }
  tmux.SendKeys({"q"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST_F(ProbeTest, MouseReportsArrive) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"SGR press", "\x1b[<0;10;5M", "Event: down 9,4 b1\n"},
      {"SGR release", "\x1b[<0;10;5m", "Event: up 9,4 b0\n"},
      {"SGR press again: a double click", "\x1b[<0;10;5M", "Event: down 9,4 b1 double\n"},
      {"SGR drag", "\x1b[<32;12;6M", "Event: move 11,5 b1\n"},
      {"SGR release after the drag", "\x1b[<0;12;6m", "Event: up 11,5 b0\n"},
      {"X10 right press", "\x1b[M\x22\x21\x21", "Event: down 0,0 b2\n"},
      {"X10 right release", "\x1b[M\x23\x21\x21", "Event: up 0,0 b0\n"},
      {"SGR wheel up", "\x1b[<64;20;8M", "Event: wheel 19,7 -1\n"},
      {"SGR wheel down", "\x1b[<65;20;8M", "Event: wheel 19,7 +1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step([&] { tmux.SendBytes(c.bytes); });
    EXPECT_NE(tmux.lastScreen().find(c.shown), std::string::npos) << tmux.lastScreen();
  }
}

TEST_F(ProbeTest, LineInputEchoesAndEdits) {
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForText("Line:")) << tmux.lastScreen();
  tmux.SendText("hello");
  tmux.SendKeys({"BSpace"});
  // The newline right behind "hell" shows that the deleted letter has also left the screen.
  ASSERT_TRUE(tmux.WaitForText("Line: hell\n")) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  // Escape empties the entry without ending it: the text typed next still goes into the same line
  // and comes back on its own.
  ASSERT_TRUE(tmux.WaitForText("Line:\n")) << tmux.lastScreen();
  tmux.SendText("né");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Typed: [né]")) << tmux.lastScreen();
  tmux.SendKeys({"p"});
  ASSERT_TRUE(tmux.WaitForText("Password:")) << tmux.lastScreen();
  tmux.SendText("secret");
  tmux.SendKeys({"BSpace"});
  // Six letters less the one deleted leave five stars.
  ASSERT_TRUE(tmux.WaitForText("Password: *****\n")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Typed: [secre]")) << tmux.lastScreen();
  // The probe itself prints [secre] after the entry, so only the full word can be searched for.
  EXPECT_EQ(tmux.Capture().find("secret"), std::string::npos);
  // The cursor stands behind the echo while typing: checked on a fresh entry.
  tmux.SendKeys({"l"});
  ASSERT_TRUE(tmux.WaitForText("Line:")) << tmux.lastScreen();
  tmux.SendText("abc");
  ASSERT_TRUE(tmux.WaitForText("Line: abc\n")) << tmux.lastScreen();
  // "Line: " takes six columns and abc three, so the cursor is at column 10 of row 20, which tmux,
  // counting from 0, gives as 9,19.
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "9,19");
}

TEST_F(ProbeTest, SmallTerminalShowsItsMessageUntilItIsLargeEnough) {
  tmux.Resize(60, 20);
  ASSERT_TRUE(tmux.WaitForText("Please make the terminal at least 80 x 24 characters.\n"
                               "Ctrl+C leaves the program."))
      << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("Terminal probe"), std::string::npos);
  tmux.SendKeys({"z"});  // nothing to act on: dropped
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("Terminal probe")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.WaitForText("Event: resize")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("122/0"), std::string::npos) << "a key typed on the small terminal";
  EXPECT_EQ(tmux.CaptureScreen().Row(1).substr(0, 3), "╔");
  // One row short of 80 x 24 is too small as well; Ctrl+C leaves from there.
  tmux.Resize(80, 23);
  ASSERT_TRUE(tmux.WaitForText("Ctrl+C leaves the program.")) << tmux.lastScreen();
  tmux.SendKeys({"C-c"});
  EXPECT_EQ(tmux.WaitForExit(), 130);
}

// The buffer's 25 rows on a terminal of 24: the rows from the top while the cursor is on
// one of them, the rows down to the last while the cursor is on the last.
TEST(ProbeOn24RowsTest, TheTerminalShowsTheRowsThatHoldTheCursor) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  SessionOptions options;
  options.height = 24;
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.Start(Probe()));
  ASSERT_TRUE(tmux.WaitForText("Terminal probe")) << tmux.lastScreen();
  // Rows 22 to 25 of the buffer hold the characters 0 to 255, 64 a row (the last, 255, a
  // blank that the capture leaves out).
  const auto rowOfCharacters = [](int first) {
    std::string row;
    for (int c = first; c < first + 63; ++c) AppendUtf8(row, Cp437Glyph(uint8_t(c)));
    return row;
  };
  CapturedScreen s = tmux.CaptureScreen();
  EXPECT_EQ(s.Row(1).substr(0, 3), "╔");
  EXPECT_EQ(s.Row(24).substr(0, rowOfCharacters(128).size()), rowOfCharacters(128));
  EXPECT_EQ(tmux.Format("#{cursor_y}"), "13");
  tmux.SendKeys({"r"});
  ASSERT_TRUE(tmux.WaitForText("Count: 1\n")) << tmux.lastScreen();
  s = tmux.CaptureScreen();
  EXPECT_EQ(s.Row(1), "║ Terminal probe                       ║");
  EXPECT_EQ(s.Row(23).substr(0, rowOfCharacters(128).size()), rowOfCharacters(128));
  EXPECT_EQ(s.Row(24).substr(0, rowOfCharacters(192).size()), rowOfCharacters(192));
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "0,23");
  // A mouse report counts the rows the terminal shows: its row 1 is the buffer's row 2.
  tmux.SendBytes("\x1b[<0;10;1M");
  ASSERT_TRUE(tmux.WaitForText("Event: down 9,1 b1\n")) << tmux.lastScreen();
  tmux.SendBytes("\x1b[<0;10;1m");
  ASSERT_TRUE(tmux.WaitForText("Count: 3\n")) << tmux.lastScreen();
  tmux.SendKeys({"r"});
  ASSERT_TRUE(tmux.WaitForText("Count: 4\n")) << tmux.lastScreen();
  EXPECT_EQ(tmux.CaptureScreen().Row(1).substr(0, 3), "╔");
  tmux.SendKeys({"q"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

// Runs the probe from a shell, so that the terminal can be looked at after it ends.
class ProbeFromShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(tmux.StartShell()) << tmux.lastScreen();
    // The reference for ExpectTerminalRestored, saved before the first probe changes the modes.
    // The shell runs in the session's working directory, so the tests find the file under
    // tmux.dir().
    tmux.SendLine("stty -g > tty-before.txt");
  }
  void StartProbe() {
    // The shell prints the status once the probe has given the terminal back. The echoed command
    // shows "EXIT=$?" and so cannot pass for a number.
    tmux.SendLine(Probe() + "; echo \"EXIT=$?\"");
    ASSERT_TRUE(tmux.WaitForText("Terminal probe")) << tmux.lastScreen();
    ASSERT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
  }
  pid_t ProbePid() const {
    // The probe writes and closes this file before it draws, so once StartProbe has seen the
    // screen the id is complete and belongs to the current run. A file that cannot be read gives
    // 0.
    std::ifstream in(tmux.dir() / "probe.pid");
    int pid = 0;
    in >> pid;
    return pid_t(pid);
  }
  void ExpectTerminalRestored() {
    // Off the alternate screen, no mouse reports, and the cursor visible.
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
    // The sum is worked out by the shell, so the echoed command, which holds "TTY-$((1+1))",
    // cannot satisfy the wait for TTY-2.
    tmux.SendLine(
        "stty -g > tty-after.txt; cmp -s tty-before.txt tty-after.txt && echo TTY-$((1+1))");
    EXPECT_TRUE(tmux.WaitForText("TTY-2")) << "terminal modes differ after the program:\n"
                                           << tmux.lastScreen();
  }
  TmuxSession tmux;
};

TEST_F(ProbeFromShellTest, TerminalIsRestoredOnEveryWayOut) {
  // A signal other than 0 is sent to the probe's process; otherwise the key is typed.
  struct Case {
    const char* name;
    std::string key;  // or
    int signal;
    int exitCode;
    std::string message;  // on the normal screen afterwards
  };
  // A program ended by a signal is expected to show 128 plus its number, as shells report it:
  // SIGTERM is 15 and gives 143.
  const Case cases[] = {
      {"normal end", "q", 0, 0, ""},
      {"exit()", "x", 0, 3, ""},
      {"runtime error exit", "e", 0, 101, "terminal_probe: runtime error 101 (as asked)"},
      {"SIGTERM", "", SIGTERM, 128 + SIGTERM, ""},
      {"SIGINT", "", SIGINT, 128 + SIGINT, ""},
      {"SIGHUP", "", SIGHUP, 128 + SIGHUP, ""},
      {"SIGQUIT", "", SIGQUIT, 128 + SIGQUIT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The TTY-2 of the previous case would otherwise still be on the screen and satisfy this
    // case's check.
    tmux.SendLine("clear");
    StartProbe();
    if (c.signal) {
      const pid_t pid = ProbePid();
      // kill with process id 0 would signal the test's own process group, so an id that was not
      // read has to stop the test here.
      ASSERT_GT(pid, 0);
      ASSERT_EQ(::kill(pid, c.signal), 0);
    } else {
      tmux.SendKeys({c.key});
    }
    ASSERT_TRUE(tmux.WaitForText("EXIT=" + std::to_string(c.exitCode) + "\n")) << tmux.lastScreen();
    if (!c.message.empty()) {
      // The message has to stand directly above the shell's line, on the normal screen, where it
      // outlasts the program.
      EXPECT_NE(tmux.Capture().find(c.message + "\nEXIT="), std::string::npos) << tmux.lastScreen();
    }
    ExpectTerminalRestored();
  }
}

TEST_F(ProbeFromShellTest, ChildProgramGetsANormalTerminalAndTheScreenComesBack) {
  {
    // The block closes the file before the probe runs it, so the whole script is on disk by then.
    std::ofstream viewer(tmux.dir() / "viewer.sh");
    // The script saves the modes it finds, shows its argument, then waits in read, which keeps the
    // terminal with the child while the test looks at it.
    viewer << "#!/bin/sh\nstty -g > tty-viewer.txt\nprintf 'VIEWER %s\\n' \"$1\"\nread answer\n"
              "printf '%s' \"$answer\" > viewer-read.txt\n";
  }
  fs::permissions(tmux.dir() / "viewer.sh", fs::perms::owner_all);
  StartProbe();
  tmux.SendKeys({"v"});
  ASSERT_TRUE(tmux.WaitForText("VIEWER probe-file")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  // The child reads a line with the terminal's own editing: echo and Backspace work.
  tmux.SendText("okx");
  tmux.SendKeys({"BSpace", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("Viewer: error 0, status 0")) << tmux.lastScreen();
  // The viewer's text is gone and the box is back, though the probe does not run its drawing code
  // again: it restores a copy of the screen buffer.
  EXPECT_NE(tmux.Capture().find("║ Terminal probe"), std::string::npos);
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
  std::ifstream read(tmux.dir() / "viewer-read.txt");
  std::string answer;
  std::getline(read, answer);
  EXPECT_EQ(answer, "ok");
  // Both files hold one line from stty -g, so comparing the first lines compares all modes.
  std::ifstream before(tmux.dir() / "tty-before.txt"), during(tmux.dir() / "tty-viewer.txt");
  std::string b, d;
  std::getline(before, b);
  std::getline(during, d);
  EXPECT_EQ(d, b) << "the child gets the terminal modes the shell had";
  // Keys work as before after the hand-back.
  tmux.SendKeys({"Up"});
  ASSERT_TRUE(tmux.WaitForText("0/72")) << tmux.lastScreen();
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForText("EXIT=0")) << tmux.lastScreen();
  ExpectTerminalRestored();
}

}  // namespace
}  // namespace wex::e2e
