// The batch step: key setup on a command-line password, the password loop of batch mode,
// and how the session ends.
#include "pro/shell/batch_step.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/key_setup.h"
#include "pro/shell/encoder_session.h"
#include "pro/shell/settings_window.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// Runs the batch step in two ways: alone, by calling app->BatchStep() after Start(), and as part
// of a whole session, where Session() hands the fixture's screen, keyboard and settings to
// RunEncoderSession. Keys and looks are queued before the call, because control comes back only
// when the session has ended. A look runs at its place in the queue, so its position among the
// keys decides which screen it sees. The settings object is shared with the session, and the tests
// read results such as PasswordSet and the cut file name back from it.
class BatchStepTest : public ShellTest {
 public:
  // Counts how often the first password window is up when input is awaited.
  void CountFirstWindow(int& count) {
    // The rectangle is row 8 alone, the title row of the first window. The second window starts at
    // row 9 and has "Password" in its title too, so a taller area could count it by mistake. count
    // is held by reference and must outlive the session.
    Look([this, &count] {
      if (TextRows(screen, TRect(14, 8, 57, 9))[0].find("Password") != std::string::npos) ++count;
    });
  }

  SessionEnd Session() { return RunEncoderSession(screen, keyboard, settings, {}); }

  // An original file and the names of its container and output in the test's directory.
  void UseFiles(const std::string& original = "batch original bytes") {
    // Of the three files only the original is written here, so a test can take a container found
    // after the session as the work of the run.
    settings.OriginalName = dir.Write("orig.txt", original).string();
    settings.EncryptedName = (dir.path() / "orig.wex").string();
    settings.DecryptedName = (dir.path() / "back.txt").string();
  }

  // A cell matches only if both its character and its attribute do, so a blank left in a window
  // colour also counts as not cleared.
  bool ScreenCleared() const {
    for (int y = 0; y < VideoBuffer::kRows; ++y)
      for (int x = 0; x < VideoBuffer::kColumns; ++x)
        if (!(screen.at(x, y) == Cell{' ', 0x07})) return false;
    return true;
  }
};

TEST_F(BatchStepTest, ACommandLinePasswordSetsTheKeyAtStart) {
  settings.Password = "from the line";
  // With no command set the session goes on into its event loop, and Alt+X is what ends it.
  backend.Push(keys::Alt('x'));
  const SessionEnd end = Session();
  EXPECT_TRUE(settings.PasswordSet);
  EXPECT_EQ(end.ExitCode, 0);

  CipherState<Extended> expected;
  ASSERT_EQ(SetupKey(expected, std::string("from the line")), KeySetupResult::kKeySet);
  // Back to the defaults, so that the PasswordSet left by the session above has no influence on
  // this second, direct call.
  settings = JobSettings{};
  settings.Password = "from the line";
  Start();
  EXPECT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  EXPECT_EQ(cipher.CipherTable, expected.CipherTable);
  EXPECT_EQ(cipher.SavedStreamGen, expected.SavedStreamGen);
}

TEST_F(BatchStepTest, InteractiveUseWithoutPasswordAsksForNothing) {
  Start();
  EXPECT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  EXPECT_FALSE(settings.PasswordSet);
  EXPECT_EQ(backend.pending(), 0u);
}

TEST_F(BatchStepTest, BatchModeWithAPasswordRunsWithoutAsking) {
  UseFiles();
  settings.Password = "key";
  settings.Command = kCommandEncode;
  settings.CommandCount = 1;
  const SessionEnd end = Session();  // any wait for input would end the script
  EXPECT_EQ(end.ExitCode, 0);
  // A line that is present but empty differs from no line at all, which is what an interactive
  // exit leaves.
  ASSERT_TRUE(end.Line.has_value());
  EXPECT_EQ(*end.Line, "");
  EXPECT_TRUE(ScreenCleared());
  EXPECT_TRUE(std::filesystem::exists(settings.EncryptedName));
}

TEST_F(BatchStepTest, EscInEitherWindowEndsWithCode5AfterTheScreenIsCleared) {
  for (const bool inSecond : {false, true}) {
    settings = JobSettings{};
    settings.Command = kCommandDecode;
    settings.CommandCount = 1;
    int firstWindow = 0;
    CountFirstWindow(firstWindow);
    // The first 'a' and Enter pass the first window; the second 'a' is typed into the verification
    // window, where Esc then cancels.
    if (inSecond) Push({keys::Char('a'), keys::Enter, keys::Char('a')});
    Push({keys::Esc});
    const SessionEnd end = Session();
    EXPECT_EQ(end.ExitCode, 5) << inSecond;
    ASSERT_TRUE(end.Line.has_value());
    EXPECT_EQ(*end.Line, "missing password - program aborted.");
    EXPECT_EQ(firstWindow, 1);
    EXPECT_FALSE(settings.PasswordSet);
    EXPECT_TRUE(ScreenCleared());
  }
}

TEST_F(BatchStepTest, ThePasswordWindowComesAgainUntilAPasswordIsAccepted) {
  UseFiles();
  settings.Command = kCommandEncode;
  settings.CommandCount = 1;
  int firstWindow = 0;
  // Each count is queued ahead of the keys of its round, so it runs while that round's first
  // window waits. The empty, the differing and the equal entries make three rounds, hence the 3
  // below.
  CountFirstWindow(firstWindow);
  Push({keys::Enter});  // an empty first entry
  CountFirstWindow(firstWindow);
  Push({keys::Char('a'), keys::Enter, keys::Char('b'), keys::Enter});  // different entries
  Push({keys::Enter});                                                 // OK in the box
  CountFirstWindow(firstWindow);
  Push({keys::Char('c'), keys::Enter, keys::Char('c'), keys::Enter});
  const SessionEnd end = Session();
  EXPECT_EQ(firstWindow, 3);
  EXPECT_EQ(end.ExitCode, 0);
  EXPECT_TRUE(settings.PasswordSet);
  EXPECT_EQ(settings.Password, "c");
  EXPECT_TRUE(std::filesystem::exists(settings.EncryptedName));
}

TEST_F(BatchStepTest, TheRunTakesTheWindowsValues) {
  settings.Password = "key";
  settings.Command = kCommandEncode;
  settings.CommandCount = 1;
  settings.OriginalName = std::string(130, 'o');
  settings.EraseSource = true;
  settings.EraseMethod = kEraseDod;
  Rows box;
  // The name is too long for the standard box: a wide one, as high as its six lines.
  Look([&] { box = TextRows(screen, TRect(10, 8, 71, 14)); });
  Push({keys::Enter});
  const SessionEnd end = Session();
  EXPECT_EQ(end.ExitCode, 6);  // the open error: nothing was run
  EXPECT_EQ(box[0], "  Error opening file:" + std::string(40, ' ')) << Show(box);
  EXPECT_EQ(box[2], "\"" + std::string(60, 'o')) << Show(box);
  EXPECT_EQ(box[5], "(No such file or directory)" + std::string(34, ' ')) << Show(box);
  EXPECT_EQ(settings.OriginalName, std::string(130, 'o'));  // the whole name, not the shown one
  EXPECT_TRUE(settings.EraseSource);
  EXPECT_EQ(settings.EraseMethod, kEraseDod);
}

TEST_F(BatchStepTest, ANameLongerThanTheLineIsRunOnWholeNeverOnItsCutForm) {
  // The first 128 characters name another file, which the run must not touch.
  const std::string stem = (dir.path() / "").string();
  const std::string whole = stem + std::string(200 - stem.size(), 'n');
  const std::string cut = whole.substr(0, kSettingsNameLength);
  ASSERT_GT(whole.size(), std::size_t(kSettingsNameLength));
  dir.Write(std::filesystem::path(whole).filename().string(), "the whole name's bytes");
  dir.Write(std::filesystem::path(cut).filename().string(), "another file");
  settings.Password = "key";
  settings.Command = kCommandEncode;
  settings.CommandCount = 1;
  settings.OriginalName = whole;
  settings.EncryptedName = (dir.path() / "long.wex").string();
  settings.EraseSource = true;
  settings.EraseMethod = kEraseOnly;
  const SessionEnd end = Session();
  EXPECT_EQ(end.ExitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(whole)) << "the whole name was encoded and erased";
  EXPECT_TRUE(std::filesystem::exists(cut)) << "the cut name was left alone";
  EXPECT_TRUE(std::filesystem::exists(settings.EncryptedName));
}

}  // namespace
}  // namespace wex::test
