// The encode, decode and erase runs through the application's windows: the progress
// windows with their bar, the boxes the runs show, the overwrite question and the same-file
// check on the way, Esc during a run, and the exit codes of batch runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pro/shell/batch_step.h"
#include "pro/shell/commands.h"
#include "pro/shell/encoder_session.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/controls/input_line.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

namespace fs = std::filesystem;

// The standard message box's title line and first text line.
const TRect kBoxTitle(20, 8, 60, 9);
const TRect kBoxText(23, 10, 58, 11);

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Bytes(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += char(i * 7 + i / 13);
  return s;
}

std::string Cells(int n, const char* attr) {
  std::string s;
  for (int i = 0; i < n; ++i) s += attr;
  return s;
}

class RunWindowsTest : public ShellTest {
 public:
  // These runs write Wexil 2.1 containers; sealed_windows_test.cpp has the sealed ones.
  void UseFiles(const std::string& original) {
    settings.Format = ContainerFormat::kWexil21;
    settings.OriginalName = dir.Write("orig.txt", original).string();
    settings.EncryptedName = (dir.path() / "orig.wex").string();
    settings.DecryptedName = (dir.path() / "back.txt").string();
  }
  // Starts the application with the password already set up.
  void StartWithPassword(const std::string& password = "pw") {
    settings.Password = password;
    Start();
    ASSERT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  }
  // The first text line of the next box, which is then answered.
  void BoxText(std::string& text, std::vector<KeyInput> answers = {keys::Enter}) {
    WhenBoxUp([this, &text] { text = TextRows(screen, kBoxText)[0]; }, std::move(answers));
  }
};

TEST_F(RunWindowsTest, EncodeAndDecodeShowTheirProgressWindowsAndBoxes) {
  const std::string original = Bytes(1000);
  UseFiles(original);
  Start();
  VideoBuffer encoding, decoding, afterEncode;
  std::string title, encoded, decoded;
  // The password typed twice; the runs blank the copy kept by the second window.
  Push({keys::Enter, keys::Char('p'), keys::Char('w'), keys::Enter, keys::Char('p'),
        keys::Char('w'), keys::Enter});
  const std::string kept = "pw";
  std::string keptBeforeRun;
  Look([&] { keptBeforeRun = app->Entries.Second; });
  backend.Push(keys::Alt('c'));
  Snapshot(encoding);  // at the run's first look at the keyboard: one bar cell drawn
  WhenBoxUp(
      [&] {
        title = TextRows(screen, kBoxTitle)[0];
        encoded = TextRows(screen, kBoxText)[0];
      },
      {keys::Enter, keys::Alt('d')},
      [&] {
        Snapshot(decoding);
        WhenBoxUp([&] { decoded = TextRows(screen, kBoxText)[0]; }, {keys::Enter, keys::Alt('x')});
      });
  const VideoBuffer start = screen;
  app->Run();

  EXPECT_EQ(
      TextRows(encoding, TRect(19, 11, 57, 18)),
      (Rows{"╔═[■]═══════   Encoding   ═══════════╗", "║                                    ║",
            "║  Encoding...                       ║", "║                                    ║",
            "║      ==  <ESC> = Abort  ==         ║", "║                                    ║",
            "╚════════════════════════════════════╝"}))
      << Show(TextRows(encoding, TRect(19, 11, 57, 18)));
  // The first cell of the bar: screen column 35, line 14, a blank in white on blue over
  // the grey of the caption's line.
  EXPECT_EQ(encoding.RowAttrs(13).substr(33 * 2, 6), "701F70");
  EXPECT_EQ(encoding.at(34, 13).ch, ' ');
  EXPECT_EQ(TextRows(decoding, TRect(19, 13, 59, 14))[0],
            "║  Decoding...                         ║");
  EXPECT_EQ(decoding.RowAttrs(13).substr(35 * 2, 6), "701F70");

  EXPECT_EQ(title, "╔═[■]════════ Information ═════════════╗");
  EXPECT_EQ(encoded, "        Encoding finished.         ");
  EXPECT_EQ(decoded, "         Decoding finished.        ");
  EXPECT_EQ(ReadAll(settings.DecryptedName), original);
  EXPECT_EQ(keptBeforeRun, kept);
  EXPECT_EQ(app->Entries.Second, "  ");
  // The windows are gone again, and the bar with them.
  EXPECT_EQ(TextRows(screen, TRect(0, 0, 80, 25)), TextRows(start, TRect(0, 0, 80, 25)));
  for (int y = 0; y < VideoBuffer::kRows; ++y)
    EXPECT_EQ(screen.RowAttrs(y), start.RowAttrs(y)) << y;
  EXPECT_EQ(DeskTop->SubViews().size(), 2u);
}

// On a terminal without colours the bar's white on blue would differ from the window only
// by brightness: its cells are full blocks there, in the same attribute.
TEST_F(RunWindowsTest, OnAMonochromeTerminalTheBarCellsAreFullBlocks) {
  backend.setHasColours(false);
  UseFiles(Bytes(1000));
  StartWithPassword();
  VideoBuffer encoding;
  std::string text;
  Snapshot(encoding);  // at the run's first look at the keyboard: one bar cell drawn
  BoxText(text);
  EXPECT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  EXPECT_EQ(encoding.at(34, 13).ch, 0xDB);
  EXPECT_EQ(encoding.at(34, 13).attr, 0x1F);
  EXPECT_EQ(encoding.at(35, 13).ch, ' ');  // not drawn yet
  // The window around it is grey as in colour; the terminal shows both reversed.
  EXPECT_EQ(encoding.RowAttrs(13).substr(33 * 2, 6), "701F70");
}

TEST_F(RunWindowsTest, EscDuringTheRunAborts) {
  UseFiles(Bytes(1000));
  StartWithPassword();
  std::string text;
  backend.Push(keys::Esc);  // waiting when the first cell is drawn
  BoxText(text);
  EXPECT_EQ(app->Encrypt(), RunOutcome::kAborted);
  EXPECT_EQ(text, "      Encoding aborted             ");
  EXPECT_FALSE(fs::exists(settings.EncryptedName));
  EXPECT_FALSE(settings.Aborted);
}

TEST_F(RunWindowsTest, AnExistingContainerIsReplacedOnlyAfterTheQuestion) {
  UseFiles(Bytes(100));
  dir.Write("orig.wex", "old");
  StartWithPassword();
  std::string question, text;
  WhenBoxUp([&] { question = TextRows(screen, TRect(5, 9, 73, 10))[0]; },
            {keys::Esc});  // No, abort
  EXPECT_EQ(app->Encrypt(), RunOutcome::kRefused);
  EXPECT_NE(question.find("  Warning  "), std::string::npos) << question;
  EXPECT_EQ(ReadAll(settings.EncryptedName), "old");

  // Enter keeps the file: "No, abort" has the focus.
  WhenBoxUp([] {}, {keys::Enter});
  EXPECT_EQ(app->Encrypt(), RunOutcome::kRefused);
  EXPECT_EQ(ReadAll(settings.EncryptedName), "old");

  WhenBoxUp([] {}, {keys::Alt('o')}, [&] { BoxText(text); });  // Yes, overwrite
  EXPECT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  EXPECT_EQ(text, "        Encoding finished.         ");
  EXPECT_EQ(ReadAll(settings.EncryptedName).size(), 100u + 23u);
}

// With erase ticked the container holds the only copy of the file it was made from: a second
// encode to the same name answered with Enter at every box keeps it, and the second
// original too.
TEST_F(RunWindowsTest, EntersAloneNeverReplaceTheOnlyCopyInAContainer) {
  UseFiles("the only copy");
  settings.EraseSource = true;
  settings.EraseMethod = 0;
  StartWithPassword();
  std::string text;
  BoxText(text);
  ASSERT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  ASSERT_FALSE(fs::exists(settings.OriginalName));
  const std::string container = ReadAll(settings.EncryptedName);

  const fs::path second = dir.Write("b.txt", "another file");
  app->OriginalInput->Data = second.string();
  WhenBoxUp([] {}, {keys::Enter, keys::Enter});
  EXPECT_EQ(app->Encrypt(), RunOutcome::kRefused);
  EXPECT_EQ(ReadAll(settings.EncryptedName), container);
  EXPECT_EQ(ReadAll(second), "another file");
}

TEST_F(RunWindowsTest, TheSameFileAsSourceAndDestinationIsRefused) {
  UseFiles("keep me");
  settings.EncryptedName = settings.OriginalName;
  StartWithPassword();
  std::string title, text;
  WhenBoxUp([] {}, {keys::Alt('o')}, [&] {  // overwrite
    WhenBoxUp(
        [&] {
          title = TextRows(screen, kBoxTitle)[0];
          text = TextRows(screen, kBoxText)[0];
        },
        {keys::Enter});
  });
  EXPECT_EQ(app->Encrypt(), RunOutcome::kRefused);
  EXPECT_EQ(text, "   Source- and destination file    ");
  EXPECT_EQ(title, "╔═[■]═══════════ Error ════════════════╗");
  EXPECT_EQ(ReadAll(settings.OriginalName), "keep me");
}

TEST_F(RunWindowsTest, WithoutPasswordTheRunsOnlyAskForOne) {
  UseFiles("x");
  Start();
  std::string encode, decode;
  BoxText(encode);
  EXPECT_EQ(app->Encrypt(), RunOutcome::kRefused);
  BoxText(decode);
  EXPECT_EQ(app->Decrypt(), RunOutcome::kRefused);
  EXPECT_EQ(encode, " Please input Password first !     ");
  EXPECT_EQ(decode, "   Please input password first !   ");
  EXPECT_FALSE(fs::exists(settings.EncryptedName));
}

TEST_F(RunWindowsTest, TheErasingWindowFollowsACompletedEncode) {
  UseFiles(Bytes(70000));  // more than 49152 bytes: the erase writes a full block
  settings.EraseSource = true;
  settings.EraseMethod = kEraseZeroFill;
  StartWithPassword();
  VideoBuffer erasing;
  bool seen = false;
  std::string text;
  WhenBoxUp([&] { text = TextRows(screen, kBoxText)[0]; }, {keys::Enter}, {},
            [&] {
              if (!seen && app->ErasingWindow->Owner != nullptr) {
                seen = true;
                erasing = screen;
              }
            });
  EXPECT_EQ(app->Encrypt(), RunOutcome::kCompleted);
  ASSERT_TRUE(seen);
  EXPECT_EQ(
      TextRows(erasing, TRect(19, 11, 57, 18)),
      (Rows{"╔═[■]═══════   Erasing   ════════════╗", "║                                    ║",
            "║   Erasing...                       ║", "║                                    ║",
            "║       ==  <ESC> for abort  ==      ║", "║                                    ║",
            "╚════════════════════════════════════╝"}))
      << Show(TextRows(erasing, TRect(19, 11, 57, 18)));
  // After the first of two blocks of 81920 bytes: trunc(65535 / 70000 * 20) = 18 cells
  // from column 35.
  EXPECT_EQ(erasing.RowAttrs(13).substr(34 * 2, 19 * 2), Cells(18, "1F") + "7F");
  EXPECT_EQ(text, "        Encoding finished.         ");
  EXPECT_FALSE(fs::exists(settings.OriginalName));
  EXPECT_TRUE(fs::exists(settings.EncryptedName));
  EXPECT_EQ(app->ErasingWindow->Owner, nullptr);
}

class BatchRunTest : public RunWindowsTest {
 public:
  SessionEnd Batch(int command, const std::string& password) {
    settings.Command = command;
    settings.CommandCount = 1;
    settings.Password = password;
    settings.PasswordSet = false;
    return RunEncoderSession(screen, keyboard, settings, {});
  }
};

TEST_F(BatchRunTest, ExitCodesFollowTheRunsOutcome) {
  const std::string original = Bytes(3000);
  UseFiles(original);
  // Completed encode, no box.
  EXPECT_EQ(Batch(kCommandEncode, "right").ExitCode, 0);
  const std::string container = ReadAll(settings.EncryptedName);
  ASSERT_EQ(container.size(), original.size() + 23);

  // Completed decode.
  EXPECT_EQ(Batch(kCommandDecode, "right").ExitCode, 0);
  EXPECT_EQ(ReadAll(settings.DecryptedName), original);

  // Wrong password: its box, then 8.
  std::string text;
  BoxText(text);
  EXPECT_EQ(Batch(kCommandDecode, "wrong").ExitCode, 8);
  EXPECT_EQ(text, "   You entered a wrong password!   ");

  // Altered: a body byte changed; Yes deletes the output, then 9.
  std::string altered = container;
  altered[40] = char(altered[40] ^ 0x55);
  std::ofstream(settings.EncryptedName, std::ios::binary) << altered;
  fs::remove(settings.DecryptedName);
  std::string alteredText;
  WhenBoxUp([&] { alteredText = TextRows(screen, TRect(20, 10, 62, 11))[0]; }, {keys::Enter});
  EXPECT_EQ(Batch(kCommandDecode, "right").ExitCode, 9);
  EXPECT_NE(alteredText.find("The encoded file has been altered !"), std::string::npos)
      << alteredText;
  EXPECT_FALSE(fs::exists(settings.DecryptedName));

  // Aborted with Esc: its box, then 7.
  fs::remove(settings.EncryptedName);
  backend.Push(keys::Esc);
  BoxText(text);
  EXPECT_EQ(Batch(kCommandEncode, "right").ExitCode, 7);
  EXPECT_EQ(text, "      Encoding aborted             ");

  // Refused: the original is missing.
  fs::remove(settings.OriginalName);
  BoxText(text);
  EXPECT_EQ(Batch(kCommandEncode, "right").ExitCode, 6);
  EXPECT_EQ(text, "  Error opening file:              ");
}

}  // namespace
}  // namespace wex::test
