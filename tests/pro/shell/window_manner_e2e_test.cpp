// wexpro (and the viewer launch of wexlite) on a real terminal, through tmux, in the manner of the windowing library: the
// settings window selected again after a box with its name field's text selected, the help
// window's close icon, the viewer started on a cleared screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStatusLine = " Alt-X Exit  F10 Menu  F1 Help";

// An SGR mouse report of a left press or release on a 1-based cell.
std::string Mouse(int col, int row, bool press) {
  return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + (press ? "M" : "m");
}

std::string Line(const std::string& screen, int row) {  // 1-based
  std::size_t at = 0;
  for (int i = 1; i < row && at != std::string::npos; ++i) {
    at = screen.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return "";
  return screen.substr(at, screen.find('\n', at) - at);
}

class WexproWindowMannerE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(Program())) << Program();
    std::ofstream(tmux.dir() / "WEXILED!.TXT") << "an original to look at\n";
  }
  static std::string Program() { return TmuxSession::BinPath("wexpro"); }
  void StartWexpro(const std::vector<std::string>& args = {}) {
    ASSERT_TRUE(tmux.Start(Program(), args));
    ASSERT_TRUE(tmux.WaitForText(kStatusLine)) << tmux.lastScreen();
    ASSERT_TRUE(tmux.WaitForText("Input Password")) << tmux.lastScreen();
    startText = tmux.Capture();
  }
  void ExitWithZero() {
    tmux.SendKeys({"M-x"});
    const std::optional<int> code = tmux.WaitForExit();
    ASSERT_TRUE(code.has_value()) << tmux.lastScreen();
    EXPECT_EQ(*code, 0);
  }

  TmuxSession tmux{SessionOptions{}};
  std::string startText;
};

TEST_F(WexproWindowMannerE2eTest, TypingAfterABoxReplacesTheFocusedName) {
  StartWexpro();
  tmux.SendKeys({"Tab"});  // the original file's name field, its text selected
  tmux.SendText("missng.txt");
  ASSERT_TRUE(tmux.WaitForText("missng.txt")) << tmux.lastScreen();
  tmux.SendKeys({"M-c"});  // no password yet: a box
  ASSERT_TRUE(tmux.WaitForText("Please input Password first !")) << tmux.lastScreen();
  // Under the box the settings window is passive: its frame is single.
  EXPECT_EQ(Line(tmux.Capture(), 3).rfind("░┌─", 0), 0u) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Please input Password first !")) << tmux.lastScreen();
  tmux.SendText("WEXILED!.TXT");
  ASSERT_TRUE(tmux.WaitForText("║   WEXILED!.TXT                    ▐↓▌")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("missng"), std::string::npos) << tmux.lastScreen();
  EXPECT_EQ(Line(tmux.Capture(), 3).rfind("░╔═", 0), 0u) << tmux.lastScreen();
  ExitWithZero();
}

TEST_F(WexproWindowMannerE2eTest, AClickOnTheHelpWindowsCloseIconClosesIt) {
  StartWexpro();
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitForText("═ Help ═")) << tmux.lastScreen();
  // The help window stands at columns 16 to 65 and rows 4 to 21: ■ at column 19, row 4.
  ASSERT_NE(Line(tmux.Capture(), 4).find("╔═[■]"), std::string::npos) << tmux.lastScreen();
  tmux.SendBytes(Mouse(19, 4, true));
  tmux.SendBytes(Mouse(19, 4, false));
  ASSERT_TRUE(tmux.WaitForTextGone("═ Help ═")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.WaitForText(startText)) << tmux.lastScreen();
  ExitWithZero();
}

// A viewer that records the terminal's screen (with its colours) while it runs. The record
// appears in one step, so it is whole once it exists.
std::string WriteScreenRecordingViewer(const fs::path& dir, const std::string& name) {
  const fs::path viewer = dir / name;
  std::ofstream(viewer) << "#!/bin/sh\n"
                           "printf seen\n"
                           "sleep 0.3\n"
                           "tmux capture-pane -p -e -N > screen.tmp && mv screen.tmp screen.txt\n";
  fs::permissions(viewer, fs::perms::owner_all);
  return viewer.string();
}

bool WaitForFile(const fs::path& path) {
  for (int i = 0; i < 200 && !fs::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(path);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The screen the viewer saw: only its own "seen" at the top left, in white on blue, and
// every other cell blank on blue.
void ExpectClearedWhiteOnBlue(const std::string& captured) {
  const CapturedScreen seen = CapturedScreen::Parse(captured, 80, 25);
  EXPECT_EQ(seen.Row(1), "seen") << captured;
  EXPECT_EQ(seen.at(1, 1).fg, TerminalColour(15)) << captured;
  EXPECT_EQ(seen.at(1, 1).bg, TerminalColour(1)) << captured;
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(seen.Row(row), "") << "row " << row << "\n" << captured;
  for (int row = 1; row < 25; ++row)
    for (int col = 5; col <= 80; ++col) {
      const CapturedCell& c = seen.at(col, row);
      if (c.bg != TerminalColour(1)) {
        ADD_FAILURE() << "cell " << col << "," << row << " bg " << c.bg << "\n" << captured;
        return;
      }
    }
}

TEST_F(WexproWindowMannerE2eTest, TheViewerStartsOnAClearedWhiteOnBlueScreen) {
  StartWexpro({"-v" + WriteScreenRecordingViewer(tmux.dir(), "viewer.sh")});
  // The second viewer does not see the first one's output either.
  for (int run = 1; run <= 2; ++run) {
    fs::remove(tmux.dir() / "screen.txt");
    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.WaitForText("Other file ...")) << tmux.lastScreen();
    tmux.SendKeys({"o"});
    ASSERT_TRUE(WaitForFile(tmux.dir() / "screen.txt")) << run << tmux.lastScreen();
    ExpectClearedWhiteOnBlue(ReadText(tmux.dir() / "screen.txt"));
    ASSERT_TRUE(tmux.WaitForText(startText)) << tmux.lastScreen();
  }
  ExitWithZero();
}

TEST(WexliteViewerScreenE2eTest, TheViewerStartsOnAClearedWhiteOnBlueScreen) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << "an original to look at\n";
  // The edition's viewer QUIXVU.COM, found along PATH.
  fs::create_directory(tmux.dir() / "bin");
  WriteScreenRecordingViewer(tmux.dir() / "bin", "QUIXVU.COM");
  const std::string path = "PATH=" + (tmux.dir() / "bin").string() + ":/usr/bin:/bin";
  ASSERT_TRUE(tmux.Start("/usr/bin/env", {path, TmuxSession::BinPath("wexlite")}));
  ASSERT_TRUE(tmux.WaitForText("Your Choice :")) << tmux.lastScreen();
  tmux.SendText("5");
  ASSERT_TRUE(tmux.WaitForText("File name (<Return> for cancel)")) << tmux.lastScreen();
  tmux.SendLine("1");
  ASSERT_TRUE(WaitForFile(tmux.dir() / "screen.txt")) << tmux.lastScreen();
  ExpectClearedWhiteOnBlue(ReadText(tmux.dir() / "screen.txt"));
  ASSERT_TRUE(tmux.WaitForText("Your Choice :")) << tmux.lastScreen();
  tmux.SendText("0");
  EXPECT_TRUE(tmux.WaitForExit().has_value()) << tmux.lastScreen();
}

// On a terminal without colours the progress bar shows in full blocks.
TEST(MonochromeBarE2eTest, TheBarOfARunIsVisibleUnderVt100) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux(SessionOptions{80, 25, "vt100", {}});
  {
    std::ofstream out(tmux.dir() / "BIG", std::ios::binary);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 64; ++i) out << block;
  }
  ASSERT_TRUE(tmux.Start(TmuxSession::BinPath("wexpro"), {"-oBIG", "-yBIG.WEX", "-ppw", "-c"}));
  ASSERT_TRUE(tmux.WaitForText("Encoding... █", 20000)) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  // The abort's box waits for a key; a run that was done before the Esc came has none.
  if (tmux.WaitForText("Encoding aborted", 5000)) tmux.SendKeys({"Enter"});
  const std::optional<int> code = tmux.WaitForExit(30000);
  ASSERT_TRUE(code.has_value()) << tmux.lastScreen();
  EXPECT_TRUE(*code == 7 || *code == 0) << *code;
}

// Where the locale's character set is not UTF-8, neither program writes a byte above
// 0x7F: the frames, shades, blocks and arrows come from the terminal's line-drawing set
// or are ASCII. Each terminal type here, with a locale of plain ASCII: the start screen,
// a password set, an encode run with its progress window and box, and the exit; and the
// text edition's start screen and exit.
struct NarrowTerminal {
  const char* name;
  const char* environment;
  friend void PrintTo(const NarrowTerminal& t, std::ostream* os) { *os << t.name; }
};

class NarrowTerminalE2eTest : public ::testing::TestWithParam<NarrowTerminal> {};

std::size_t FirstHighByte(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) > 0x7F) return i;
  return std::string::npos;
}

TEST_P(NarrowTerminalE2eTest, NoByteAboveAsciiIsWritten) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  std::ofstream(tmux.dir() / "WEXILED!.TXT") << std::string(5000, 'x');
  const fs::path record = tmux.dir().parent_path() / "written.bin";
  ASSERT_TRUE(tmux.StartShell());
  tmux.RecordOutput(record);
  tmux.SendLine(std::string(GetParam().environment) + " '" + TmuxSession::BinPath("wexpro") +
                "'; echo pro-$?");
  ASSERT_TRUE(tmux.WaitForText("Alt-X Exit")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.WaitForText("Input Password")) << tmux.lastScreen();
  tmux.SendKeys({"M-p"});
  ASSERT_TRUE(tmux.WaitForText("Enter password :")) << tmux.lastScreen();
  tmux.SendLine("pw");
  ASSERT_TRUE(tmux.WaitForText("Re-enter password")) << tmux.lastScreen();
  tmux.SendLine("pw");
  ASSERT_TRUE(tmux.WaitForTextGone("Re-enter password")) << tmux.lastScreen();
  tmux.SendKeys({"M-c"});
  ASSERT_TRUE(tmux.WaitForText("Encoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForTextGone("Encoding finished.")) << tmux.lastScreen();
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("pro-0")) << tmux.lastScreen();
  EXPECT_TRUE(fs::exists(tmux.dir() / "WEXILED!.WEX"));

  tmux.SendLine(std::string(GetParam().environment) + " '" + TmuxSession::BinPath("wexlite") +
                "'; echo lite-$?");
  ASSERT_TRUE(tmux.WaitForText("Your Choice :")) << tmux.lastScreen();
  tmux.SendText("0");
  ASSERT_TRUE(tmux.WaitForText("lite-0")) << tmux.lastScreen();

  // pipe-pane hands the bytes on a moment later.
  std::string written;
  for (int i = 0; i < 200; ++i) {
    written = ReadText(record);
    if (written.find("lite-0") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  fs::remove(record);
  ASSERT_NE(written.find("lite-0"), std::string::npos) << written.size() << " bytes recorded";
  const std::size_t at = FirstHighByte(written);
  EXPECT_EQ(at, std::string::npos) << "byte " << at << ": "
                                   << written.substr(at == std::string::npos ? 0 : at, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, NarrowTerminalE2eTest,
    ::testing::Values(NarrowTerminal{"Vt100", "TERM=vt100 LC_ALL=C"},
                      NarrowTerminal{"LinuxConsole", "TERM=linux LC_ALL=POSIX"},
                      NarrowTerminal{"Xterm", "TERM=xterm LANG=C LC_ALL="}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wex::e2e
