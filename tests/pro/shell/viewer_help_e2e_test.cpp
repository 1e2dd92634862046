// wexpro on a real terminal, through tmux: the help window opened with F1 at the focused
// view's context and closed with Esc, the external viewer started on the original file
// with the screen restored afterwards, the file chooser of "Other file ..." left with Esc,
// and a viewer that is not there.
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
// A line of the help topic of context 1000 (the "Input ~P~assword" button).
constexpr const char* kPasswordTopicLine = "\"Input Password\" (Alt+P), or the menu item";
// The last item of the View menu: shown only while the menu is open.
constexpr const char* kViewMenuOpen = "Other file ...";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two screens with the same characters and the same colours and attributes in every cell.
void ExpectSameCells(const CapturedScreen& expected, const CapturedScreen& actual) {
  ASSERT_EQ(expected.width(), actual.width());
  ASSERT_EQ(expected.height(), actual.height());
  for (int row = 1; row <= expected.height(); ++row) {
    for (int col = 1; col <= expected.width(); ++col) {
      const CapturedCell& e = expected.at(col, row);
      const CapturedCell& a = actual.at(col, row);
      const bool same = e.text == a.text && e.fg == a.fg && e.bg == a.bg && e.bold == a.bold &&
                        e.blink == a.blink && e.reverse == a.reverse;
      if (!same) {
        ADD_FAILURE() << "cell " << col << "," << row << ": expected \"" << e.text << "\" fg "
                      << e.fg << " bg " << e.bg << ", got \"" << a.text << "\" fg " << a.fg
                      << " bg " << a.bg;
        return;
      }
    }
  }
}

class WexproViewerHelpE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(Program())) << Program();
    // The original file exists, so that only the viewer decides what happens.
    std::ofstream(tmux.dir() / "WEXILED!.TXT") << "an original to look at\n";
  }
  static std::string Program() { return TmuxSession::BinPath("wexpro"); }

  // Starts wexpro in dir() and keeps its start screen. The status line is the last row
  // written, so once it shows the whole screen is there.
  // `env` ("NAME=value") goes into the program's environment.
  void StartWexpro(const std::vector<std::string>& args = {},
                   const std::vector<std::string>& env = {}) {
    std::vector<std::string> command = env;
    command.push_back(Program());
    command.insert(command.end(), args.begin(), args.end());
    ASSERT_TRUE(tmux.Start("/usr/bin/env", command));
    ASSERT_TRUE(tmux.WaitForText(kStatusLine)) << tmux.lastScreen();
    ASSERT_TRUE(tmux.WaitForText("Input Password")) << tmux.lastScreen();
    startText = tmux.Capture();
    startCells = tmux.CaptureScreen();
  }
  // Waits until the screen is the start screen again, text and colours.
  void ExpectStartScreen() {
    ASSERT_TRUE(tmux.WaitForText(startText)) << tmux.lastScreen();
    ExpectSameCells(startCells, tmux.CaptureScreen());
  }
  void ExitWithZero() {
    tmux.SendKeys({"M-x"});
    const std::optional<int> code = tmux.WaitForExit();
    ASSERT_TRUE(code.has_value()) << tmux.lastScreen();
    EXPECT_EQ(*code, 0);
  }

  // A viewer that writes its arguments, one per line, into the record file and ends. The
  // record appears in one step (written aside, then renamed), so it is whole once it exists.
  std::string WriteRecordingViewer() {
    const fs::path viewer = tmux.dir() / "viewer.sh";
    const std::string tmp = (tmux.dir() / "args.tmp").string();
    std::ofstream(viewer) << "#!/bin/sh\n"
                             "printf '%s\\n' \"$@\" > '"
                          << tmp << "' && mv '" << tmp << "' '" << Record().string() << "'\n";
    fs::permissions(viewer, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return viewer.string();
  }
  fs::path Record() const { return tmux.dir() / "args.txt"; }
  // An executable QUIXVU.COM in the program's directory, as a shared or unpacked directory
  // could hold one; it leaves a mark if it ever runs.
  void PlantQuixvu() {
    const fs::path planted = tmux.dir() / "QUIXVU.COM";
    std::ofstream(planted) << "#!/bin/sh\ntouch '" << PlantedRan().string() << "'\n";
    fs::permissions(planted, fs::perms::owner_all);
  }
  fs::path PlantedRan() const { return tmux.dir() / "planted-ran"; }
  // Waits until the viewer's record exists; false after the timeout.
  bool WaitForRecord() const {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(TmuxSession::kDefaultTimeoutMs);
    while (!fs::exists(Record())) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  TmuxSession tmux;
  std::string startText;
  CapturedScreen startCells;
};

TEST_F(WexproViewerHelpE2eTest, F1OpensThePasswordTopicOnceAndEscClosesIt) {
  StartWexpro();
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitForText(kPasswordTopicLine)) << tmux.lastScreen();
  EXPECT_NE(tmux.Capture().find("═ Help ═"), std::string::npos) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  ExpectStartScreen();

  // A second F1 while the help is open opens nothing more: one Esc leaves the start screen.
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitForText(kPasswordTopicLine)) << tmux.lastScreen();
  tmux.SendKeys({"F1"});
  tmux.SendKeys({"Escape"});
  ExpectStartScreen();
  ExitWithZero();
}

TEST_F(WexproViewerHelpE2eTest, ViewOriginalRunsTheViewerOnItAndRestoresTheScreen) {
  StartWexpro({"-v" + WriteRecordingViewer()});
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText(kViewMenuOpen)) << tmux.lastScreen();
  tmux.SendKeys({"o"});
  ASSERT_TRUE(WaitForRecord()) << tmux.lastScreen();
  EXPECT_EQ(ReadText(Record()), "WEXILED!.TXT\n");
  ExpectStartScreen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
  ExitWithZero();
}

TEST_F(WexproViewerHelpE2eTest, TheDefaultViewerIsPagersProgramNeverAPlantedQuixvu) {
  PlantQuixvu();
  StartWexpro({}, {"PAGER=" + WriteRecordingViewer() + " --first"});
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText(kViewMenuOpen)) << tmux.lastScreen();
  tmux.SendKeys({"o"});
  ASSERT_TRUE(WaitForRecord()) << tmux.lastScreen();
  EXPECT_EQ(ReadText(Record()), "--first\nWEXILED!.TXT\n");
  ExpectStartScreen();
  ExitWithZero();
  EXPECT_FALSE(fs::exists(PlantedRan()));
}

TEST_F(WexproViewerHelpE2eTest, APlantedQuixvuNamedWithVIsNotFoundAndNeverRuns) {
  PlantQuixvu();
  // Even with the current directory on PATH as an empty entry.
  StartWexpro({"-vQUIXVU.COM"}, {"PATH=/usr/bin:/bin:"});
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText(kViewMenuOpen)) << tmux.lastScreen();
  tmux.SendKeys({"o"});
  ASSERT_TRUE(tmux.WaitForText("Viewer »QUIXVU.COM« not found !")) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});
  ExpectStartScreen();
  ExitWithZero();
  EXPECT_FALSE(fs::exists(PlantedRan()));
}

TEST_F(WexproViewerHelpE2eTest, OtherFileLeftWithEscStartsNoViewerAndShowsNoMessage) {
  StartWexpro({"-v" + WriteRecordingViewer()});
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText(kViewMenuOpen)) << tmux.lastScreen();
  tmux.SendKeys({"t"});
  ASSERT_TRUE(tmux.WaitForText("Choose file")) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  ExpectStartScreen();
  // The menu opens and closes again: no window came up behind the dialog to hold the keys.
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText(kViewMenuOpen)) << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  ExpectStartScreen();
  ExitWithZero();
  EXPECT_FALSE(fs::exists(Record()));
}

struct MissingViewer {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> env;
  const char* message;
  friend void PrintTo(const MissingViewer& v, std::ostream* os) { *os << v.name; }
};

class WexproMissingViewerE2eTest : public WexproViewerHelpE2eTest,
                                   public ::testing::WithParamInterface<MissingViewer> {};

TEST_P(WexproMissingViewerE2eTest, IsReportedAndOkClosesTheMessage) {
  StartWexpro(GetParam().args, GetParam().env);
  tmux.SendKeys({"M-v"});
  ASSERT_TRUE(tmux.WaitForText(kViewMenuOpen)) << tmux.lastScreen();
  tmux.SendKeys({"o"});
  ASSERT_TRUE(tmux.WaitForText(GetParam().message)) << tmux.lastScreen();
  EXPECT_NE(tmux.Capture().find("═ Error ═"), std::string::npos) << tmux.lastScreen();
  tmux.SendKeys({"Enter"});  // the box's only button, OK
  ExpectStartScreen();
  ExitWithZero();
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, WexproMissingViewerE2eTest,
    ::testing::Values(
        // Without -v the default is PAGER's program, searched along PATH.
        MissingViewer{"Default", {}, {"PAGER=nopager123"}, "Viewer »nopager123« not found !"},
        MissingViewer{
            "DefaultLess", {}, {"PAGER=", "PATH=/nonexistent"}, "Viewer »less« not found !"},
        // A viewer named with a "/" is that path: it is not searched for.
        MissingViewer{
            "NamedWithV", {"-vtools/LIST.COM"}, {}, "Viewer »tools/LIST.COM« not found !"},
        // One named without a "/" is searched along PATH.
        MissingViewer{
            "NamedWithoutSlash", {"-vsh"}, {"PATH=/nonexistent"}, "Viewer »sh« not found !"},
        MissingViewer{"Quixvu", {"-vQUIXVU.COM"}, {}, "Viewer »QUIXVU.COM« not found !"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wex::e2e
