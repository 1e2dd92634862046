// wexlite and wexlite87 on a real terminal, through tmux: start, encode and decode a file
// with the password typed, and quit with exit code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

// One build under test: its binary and error prefix, the banner text sought on row 2, and the byte
// expected at the start of its containers. PrintTo lets failure messages show the name alone.
struct Program {
  const char* name;
  const char* banner;
  uint8_t environmentByte;
  friend void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
};

// A path that cannot be opened gives an empty vector, just as an empty file does, so callers must
// compare sizes or contents to notice it.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class LiteE2eTest : public ::testing::TestWithParam<Program> {
 protected:
  // GoogleTest does not run the test body after a skip or a fatal failure here, so the tests may
  // rely on both tmux and the binary.
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(TmuxSession::BinPath(GetParam().name))) << GetParam().name;
  }
  TmuxSession tmux;
};

TEST_P(LiteE2eTest, StartsEncodesDecodesAndQuitsWithZero) {
  const Program p = GetParam();
  std::vector<uint8_t> original;
  for (int i = 0; i < 5000; ++i) original.push_back(uint8_t(i * 7 + i / 13));
  {
    std::ofstream out(tmux.dir() / "WEXILED!.TXT", std::ios::binary);
    out.write(reinterpret_cast<const char*>(original.data()), std::streamsize(original.size()));
  }
  ASSERT_TRUE(tmux.Start(TmuxSession::BinPath(p.name), {"ignored", "-c"}));
  ASSERT_TRUE(tmux.WaitForText("Your Choice :")) << tmux.lastScreen();
  const CapturedScreen start = tmux.CaptureScreen();
  EXPECT_NE(start.Row(2).find(p.banner), std::string::npos) << start.Row(2);
  EXPECT_EQ(start.at(4, 13).fg, TerminalColour(14));
  EXPECT_TRUE(start.at(4, 13).blink) << "the warning line blinks";
  EXPECT_EQ(start.at(4, 13).bg, TerminalColour(1));

  // Encode a Wexil 2.1 container in normal mode.
  tmux.SendText("3");
  ASSERT_TRUE(tmux.WaitForText("Password (<Return> for cancel) :")) << tmux.lastScreen();
  tmux.SendText("typed pw");
  ASSERT_TRUE(tmux.WaitForText("Password (<Return> for cancel) :  ********")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Sealed container (y/n) ?")) << tmux.lastScreen();
  tmux.SendText("n");
  ASSERT_TRUE(tmux.WaitForText("High security mode (y/n) ?")) << tmux.lastScreen();
  tmux.SendText("n");
  ASSERT_TRUE(tmux.WaitForText("Your Choice :")) << tmux.lastScreen();
  const fs::path container = tmux.dir() / (std::string(p.name) == "wexlite" ? "WEXIL_WO.WEX" : "WEXILED!.WEX");
  const std::vector<uint8_t> coded = ReadFile(container);
  ASSERT_EQ(coded.size(), original.size() + 23);
  EXPECT_EQ(coded[0], p.environmentByte);
  fs::remove(tmux.dir() / "WEXILED!.TXT");

  // Decode it back.
  tmux.SendText("4");
  ASSERT_TRUE(tmux.WaitForText("Password (<Return> for cancel) :")) << tmux.lastScreen();
  tmux.SendText("typed pw");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Decoding finished.")) << tmux.lastScreen();
  ASSERT_TRUE(tmux.WaitForText("Press a key to continue.")) << tmux.lastScreen();
  tmux.SendText(" ");
  ASSERT_TRUE(tmux.WaitForText("Your Choice :")) << tmux.lastScreen();
  EXPECT_EQ(ReadFile(tmux.dir() / "WEXILED!.TXT"), original);

  tmux.SendText("0");
  const std::optional<int> code = tmux.WaitForExit();
  ASSERT_TRUE(code.has_value()) << tmux.lastScreen();
  EXPECT_EQ(*code, 0);
}

// On a terminal of 24 rows the 25-row screen is shown from the top while the prompt stands
// on one of the first 24 rows, and from its second row once the prompt is on the last.
TEST_P(LiteE2eTest, On24RowsEncodesDecodesAndKeepsThePromptInSight) {
  const Program p = GetParam();
  SessionOptions options;
  options.height = 24;
  TmuxSession small(options);
  const std::string original = "a text for the text edition\n";
  std::ofstream(small.dir() / "WEXILED!.TXT", std::ios::binary) << original;
  ASSERT_TRUE(small.Start(TmuxSession::BinPath(p.name)));
  ASSERT_TRUE(small.WaitForText("Your Choice :")) << small.lastScreen();
  CapturedScreen s = small.CaptureScreen();
  EXPECT_NE(s.Row(2).find(p.banner), std::string::npos) << s.Row(2);
  EXPECT_EQ(s.Row(24), "            Your Choice :");
  EXPECT_EQ(small.Format("#{cursor_x},#{cursor_y}"), "27,23");

  small.SendText("3");
  ASSERT_TRUE(small.WaitForText("Password (<Return> for cancel) :")) << small.lastScreen();
  small.SendText("pw24");
  small.SendKeys({"Enter"});
  ASSERT_TRUE(small.WaitForText("Sealed container (y/n) ?")) << small.lastScreen();
  small.SendText("y");
  ASSERT_TRUE(small.WaitForText("High security mode (y/n) ?")) << small.lastScreen();
  small.SendText("n");
  ASSERT_TRUE(small.WaitForText("Your Choice :")) << small.lastScreen();
  const fs::path container =
      small.dir() / (std::string(p.name) == "wexlite" ? "WEXIL_WO.WEX" : "WEXILED!.WEX");
  ASSERT_TRUE(fs::exists(container));
  fs::remove(small.dir() / "WEXILED!.TXT");
  small.SendText("4");
  ASSERT_TRUE(small.WaitForText("Password (<Return> for cancel) :")) << small.lastScreen();
  small.SendText("pw24");
  small.SendKeys({"Enter"});
  ASSERT_TRUE(small.WaitForText("Press a key to continue.")) << small.lastScreen();
  EXPECT_NE(small.Capture().find("Decoding finished."), std::string::npos) << small.lastScreen();
  small.SendText(" ");
  ASSERT_TRUE(small.WaitForText("Your Choice :")) << small.lastScreen();
  const std::vector<uint8_t> decoded = ReadFile(small.dir() / "WEXILED!.TXT");
  EXPECT_EQ(std::string(decoded.begin(), decoded.end()), original);

  // A long original name wraps onto a second row: the prompt moves to row 25, and the
  // terminal shows the rows from the second down to it.
  small.SendText("1");
  ASSERT_TRUE(small.WaitForText("new name     :")) << small.lastScreen();
  const std::string longName(70, 'n');
  small.SendText(longName);
  small.SendKeys({"Enter"});
  ASSERT_TRUE(small.WaitForText("Your Choice :")) << small.lastScreen();
  s = small.CaptureScreen();
  EXPECT_NE(s.Row(1).find(p.banner), std::string::npos) << small.lastScreen();
  EXPECT_EQ(s.Row(24), "            Your Choice :") << small.lastScreen();
  EXPECT_EQ(small.Format("#{cursor_x},#{cursor_y}"), "27,23");
  small.SendText("0");
  const std::optional<int> code = small.WaitForExit();
  ASSERT_TRUE(code.has_value()) << small.lastScreen();
  EXPECT_EQ(*code, 0);
}

// Without a terminal the program says so in one line on the standard error, after its name,
// and writes nothing on the standard output.
TEST_P(LiteE2eTest, WithoutATerminalOneErrorLineAndExit1) {
  const std::string name = GetParam().name;
  const fs::path dir = tmux.dir();
  // The exit status of the program goes to the file rc; the shell itself ends with the status of
  // echo, so std::system returns 0 even though the program fails.
  const std::string command = "cd '" + dir.string() + "' && '" + TmuxSession::BinPath(name) +
                              "' </dev/null >out 2>err; echo $? >rc";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<uint8_t> rc = ReadFile(dir / "rc");
  const std::vector<uint8_t> err = ReadFile(dir / "err");
  EXPECT_EQ(std::string(rc.begin(), rc.end()), "1\n");
  EXPECT_TRUE(ReadFile(dir / "out").empty());
  const std::string line(err.begin(), err.end());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(line.rfind(name + ": ", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

INSTANTIATE_TEST_SUITE_P(Programs, LiteE2eTest,
                         ::testing::Values(Program{"wexlite", "Wexil!  v 2.1 (without co-processor)", 0x44},
                                           Program{"wexlite87", "W e x i l   !     v 2 . 1", 0x47}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wex::e2e
