// The windows of a sealed run in the application: the key window while the key is derived,
// then the progress window and the boxes of the run, at the least accepted key cost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/sealed/sealed_format.h"
#include "pro/shell/batch_step.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

namespace fs = std::filesystem;

// The standard message box's first text line.
const TRect kBoxText(23, 10, 58, 11);

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SealedWindowsTest : public ShellTest {
 public:
  void StartSealed() {
    settings.OriginalName = dir.Write("photo.jpeg", std::string(5000, 'p')).string();
    settings.EncryptedName = (dir.path() / "photo.wex").string();
    settings.Password = "pw";
    Start();
    app->Runs->KeyCosts = {kLeastKeyCost, kLeastKeyCost};
    ASSERT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  }
};

TEST_F(SealedWindowsTest, TheKeyWindowStandsWhileTheKeyIsDerived) {
  StartSealed();
  VideoBuffer deriving;
  Snapshot(deriving);  // the first look at the keyboard, right after the derivation
  std::string finished;
  WhenBoxUp([&] { finished = TextRows(screen, kBoxText)[0]; }, {keys::Enter});
  EXPECT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  EXPECT_EQ(TextRows(deriving, TRect(19, 11, 57, 18)),
            (Rows{"╔═[■]═════════   Key   ══════════════╗", "║                                    ║",
                  "║  Deriving the key...               ║", "║                                    ║",
                  "║      ==  please wait  ==           ║", "║                                    ║",
                  "╚════════════════════════════════════╝"}))
      << Show(TextRows(deriving, TRect(19, 11, 57, 18)));
  EXPECT_EQ(finished, "        Encoding finished.         ");
  EXPECT_EQ(app->KeyWindow->Owner, nullptr);
  EXPECT_EQ(ReadAll(settings.EncryptedName).size(), SealedContainerSize(5000));
  EXPECT_EQ(ReadAll(settings.EncryptedName)[0], char(kSealedEnvironmentByte));
}

TEST_F(SealedWindowsTest, EscDuringTheDerivationStopsTheRunBeforeAByteIsWritten) {
  StartSealed();
  backend.Push(keys::Esc);  // waiting when the key is done
  std::string aborted;
  WhenBoxUp([&] { aborted = TextRows(screen, kBoxText)[0]; }, {keys::Enter});
  EXPECT_EQ(app->Encrypt(), RunOutcome::kAborted);
  EXPECT_EQ(aborted, "      Encoding aborted             ");
  EXPECT_FALSE(fs::exists(settings.EncryptedName));
}

TEST_F(SealedWindowsTest, AWrongPasswordOnASealedContainerIsToldInItsBox) {
  StartSealed();
  WhenBoxUp([] {}, {keys::Enter});
  ASSERT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  settings.Password = "not pw";
  std::string text;
  WhenBoxUp([&] { text = TextRows(screen, kBoxText)[0]; }, {keys::Enter});
  EXPECT_EQ(app->Decrypt(), RunOutcome::kWrongPassword);
  EXPECT_EQ(text, "   You entered a wrong password!   ");
}

}  // namespace
}  // namespace wex::test
