// The progress windows, the about box, the overwrite question, the same-file check and the
// open-error message.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/cp437.h"
#include "pro/shell/commands.h"
#include "pro/shell/distinct_files.h"
#include "pro/shell/open_error.h"
#include "pro/shell/overwrite_question.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

namespace fs = std::filesystem;

// The overwrite question on the screen: columns 5 to 72, rows 9 to 17.
const TRect kOverwriteWindow(5, 9, 73, 18);
// The centred name: screen row 11.
const TRect kOverwriteNameRow(5, 11, 73, 12);
// The standard message box: columns 20 to 59, rows 8 to 16; its text from column 23, row 10.
const TRect kMessageBox(20, 8, 60, 17);
// Four rows of 35 cells, columns 23 to 57, since the right and bottom edges of a TRect lie outside
// it. The expected texts are padded with blanks to that width.
const TRect kMessageText(23, 10, 58, 14);

TEST_F(ShellTest, TheOverwriteQuestion) {
  Start();
  VideoBuffer shot;
  Snapshot(shot);
  Push({keys::Enter});
  EXPECT_EQ(app->ConfirmOverwrite("LETTER.WEX"), cmCancel);
  EXPECT_EQ(TextRows(shot, kOverwriteWindow),
            (Rows{"╔═[■]══════════════════════   Warning   ═══════════════════════════╗",
                  "║      You choosed a file name which is already in use :           ║",
                  "║                            LETTER.WEX                            ║",
                  "║                                                                  ║",
                  "║             Do you want to overwrite the file ?                  ║",
                  "║                                                                  ║",
                  "║           Yes, overwrite    ▄            No, abort     ▄         ║",
                  "║         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀         ║",
                  "╚══════════════════════════════════════════════════════════════════╝"}))
      << Show(TextRows(shot, kOverwriteWindow));
  // "No, ~a~bort", the button that keeps the file, has the focus: white on green, its hot
  // letter yellow on green; "Yes, ~o~verwrite" is a normal button, black on green.
  EXPECT_EQ(shot.at(48, 15).attr, 0x2F);
  EXPECT_EQ(shot.at(52, 15).attr, 0x2E);
  EXPECT_EQ(shot.at(17, 15).attr, 0x20);
  EXPECT_EQ(shot.at(22, 15).attr, 0x2E);
  EXPECT_EQ(app->OverwriteWindow, nullptr);
}

// The window is 68 cells wide and a name starts at window column 1 at the earliest, which leaves
// 67 cells, the right frame's included. Names of 67 and 68 characters test both sides of that
// limit.
TEST_F(ShellTest, TheOverwriteQuestionShortensLongNames) {
  // 32 + 31 + 1 = 64 characters. The change of letter and the closing Z expose a cut made at the
  // wrong place.
  const std::string tail64 = std::string(32, 'b') + std::string(31, 'c') + "Z";
  struct Case {
    std::string name;
    std::string row;
  };
  const std::string name67 = "abc" + tail64;
  // One character too many: "xabc" goes and three dots take its place, so 3 + 64 = 67 characters
  // are shown.
  const std::string name68 = "xabc" + tail64;
  const std::string name11 = "LETTER1.WEX";
  const Case cases[] = {
      // 67 characters stand whole from window column 1, over the right frame.
      {name67, "║" + name67},
      // 68 characters: "..." and the last 64.
      {name68, "║..." + tail64},
      // an odd length centres from column 34 - 11 div 2 = 29.
      {name11, "║" + std::string(28, ' ') + name11 + std::string(27, ' ') + "║"},
  };
  // Each turn starts an application and destroys it, so no window or focus carries over to the
  // next name. Esc is enough to end the question, since only the name's row matters here.
  for (const Case& c : cases) {
    Start();
    VideoBuffer shot;
    Snapshot(shot);
    Push({keys::Esc});
    EXPECT_EQ(app->ConfirmOverwrite(c.name), cmCancel);
    EXPECT_EQ(TextRows(shot, kOverwriteNameRow)[0], c.row) << c.name;
    app.reset();
  }
  // The shortening on its own, without a window: the limit must be the same as on the screen.
  EXPECT_EQ(ShownOverwriteName(name67), name67);
  EXPECT_EQ(ShownOverwriteName(name68), "..." + tail64);
  EXPECT_EQ(ShownOverwriteName(name68).size(), 67u);
}

TEST_F(ShellTest, OverwriteAnswers) {
  struct Case {
    const char* what;
    std::vector<KeyInput> keys;
    uint16_t answer;
  };
  const Case cases[] = {
      // Return keeps the file: the user must choose to overwrite it.
      {"Return", {keys::Enter}, cmCancel},
      {"Esc", {keys::Esc}, cmCancel},
      {"Alt+O", {keys::Alt('o')}, cmOK},
      {"the plain hot letter o", {keys::Char('o')}, cmOK},
      {"Alt+A", {keys::Alt('a')}, cmCancel},
      {"Tab to Yes, then Return", {keys::Tab, keys::Enter}, cmOK},
      {"Shift+Tab to Yes, then Return", {keys::ShiftTab, keys::Enter}, cmOK},
      {"Tab to Yes and back, then Return", {keys::Tab, keys::Tab, keys::Enter}, cmCancel},
      {"Space on No", {keys::Space}, cmCancel},
      {"Tab to Yes, then Space", {keys::Tab, keys::Space}, cmOK},
  };
  for (const Case& c : cases) {
    Start();
    for (const KeyInput& k : c.keys) backend.Push(k);
    EXPECT_EQ(app->ConfirmOverwrite("A.WEX"), c.answer) << c.what;
    // The window is gone and the start screen is back.
    EXPECT_EQ(DeskTop->SubViews().size(), 2u) << c.what;
    app.reset();
  }
  // The close icon: a click on [■] at window columns 2 to 4 of the top line (screen row 9).
  Start();
  backend.PushClick(8, 9);
  EXPECT_EQ(app->ConfirmOverwrite("A.WEX"), cmCancel);
}

// The box is opened by Alt+A, through the last entry of the Alt+H menu and by Alt+A again, then
// closed by Return, Esc and Alt+O in turn. Each picture is queued between the key that opens the
// box and the one that closes it.
TEST_F(ShellTest, TheAboutBoxShowsTheSameEachTime) {
  Start();
  VideoBuffer first, second, third;
  backend.Push(keys::Alt('a'));
  Snapshot(first);
  backend.Push(keys::Enter);
  backend.Push(keys::Alt('h'));
  backend.Push(keys::End);
  backend.Push(keys::Enter);
  Snapshot(second);
  backend.Push(keys::Esc);
  backend.Push(keys::Alt('a'));
  Snapshot(third);
  backend.Push(keys::Alt('o'));
  // Plays the script queued above; no keys are added here, and the run ends with cmQuit.
  RunKeys({});
  const TRect box(18, 7, 56, 18);
  EXPECT_EQ(
      TextRows(first, box),
      (Rows{"╔═[■]════ Encoding software ═════════╗", "║                                    ║",
            "║                                    ║", "║        » Wexil!  v2.0 pro «        ║",
            "║                                    ║", "║    Linux port by the Wexil! team   ║",
            "║                                    ║", "║                                    ║",
            "║                 Ok   ▄             ║", "║               ▀▀▀▀▀▀▀▀             ║",
            "╚════════════════════════════════════╝"}))
      << Show(TextRows(first, box));
  // Whole screens are compared, not just the box, so a menu left open behind it would fail too.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, third);
  // One cmAbout for each opening, by key or by menu; the keys that close the box leave no command
  // in this list.
  EXPECT_EQ(app->Commands, (std::vector<uint16_t>{cmAbout, cmAbout, cmAbout, cmQuit}));
  EXPECT_EQ(app->AboutWindow->Owner, nullptr);
}

TEST_F(ShellTest, ProgressWindows) {
  struct Case {
    // A pointer to member, because the table is filled before Start has made the application whose
    // windows it names.
    TDialog* TEncoderApp::*window;
    TRect onScreen;
    Rows text;
  };
  const Case cases[] = {
      {&TEncoderApp::EncodingWindow,
       TRect(19, 11, 57, 18),
       {"╔═[■]═══════   Encoding   ═══════════╗", "║                                    ║",
        "║  Encoding...                       ║", "║                                    ║",
        "║      ==  <ESC> = Abort  ==         ║", "║                                    ║",
        "╚════════════════════════════════════╝"}},
      {&TEncoderApp::DecodingWindow,
       TRect(19, 11, 59, 18),
       {"╔═[■]════════   Decoding   ════════════╗", "║                                      ║",
        "║  Decoding...                         ║", "║                                      ║",
        "║      ==  <ESC> = Abort  ==           ║", "║                                      ║",
        "╚══════════════════════════════════════╝"}},
      {&TEncoderApp::ErasingWindow,
       TRect(19, 11, 57, 18),
       {"╔═[■]═══════   Erasing   ════════════╗", "║                                    ║",
        "║   Erasing...                       ║", "║                                    ║",
        "║       ==  <ESC> for abort  ==      ║", "║                                    ║",
        "╚════════════════════════════════════╝"}},
  };
  Start();
  // A copy, because screen itself changes with each window drawn.
  const VideoBuffer before = screen;
  for (const Case& c : cases) {
    TDialog* window = app.get()->*c.window;
    // Inserting draws the window at once, with no event loop running, so the screen can be read
    // straight away.
    DeskTop->Insert(window);
    EXPECT_EQ(TextRows(screen, c.onScreen), c.text) << Show(TextRows(screen, c.onScreen));
    // The bar's row (screen line 14) is the caption's.
    EXPECT_NE(TextRows(screen, TRect(19, 13, 35, 14))[0].find("..."), std::string::npos);
    // The three windows share their top left corner, so each has to go before the next one is
    // inserted.
    DeskTop->Delete(window);
    EXPECT_EQ(screen, before);
  }
}

// The path is quoted and stands on its own row below the message. The title is read separately
// from row 8, the top frame, which kMessageText leaves out.
TEST_F(ShellTest, TheOpenErrorNamesTheFileInQuotes) {
  Start();
  VideoBuffer shot;
  Snapshot(shot);
  Push({keys::Enter});
  ReportOpenError("/tmp/LETTER.TXT");
  EXPECT_EQ(TextRows(shot, TRect(20, 8, 60, 9))[0], "╔═[■]═══════════ Error ════════════════╗");
  EXPECT_EQ(TextRows(shot, kMessageText),
            (Rows{"  Error opening file:              ", "                                   ",
                  "\"/tmp/LETTER.TXT\"                  ", "                                   "}))
      << Show(TextRows(shot, kMessageText));
  // Only the two views of the start desktop remain, so the box is gone.
  EXPECT_EQ(DeskTop->SubViews().size(), 2u);
}

// A file whose real name has a character that code page 437 lacks: the program knows it as
// "?uro.txt", by which name it cannot be opened. The box says why; a name with "?" that
// stands for no such file gets the usual open error.
TEST_F(ShellTest, AFileNameWithCharactersOutsideCodePage437IsNamedAsSuch) {
  // The euro sign takes three bytes in UTF-8 but becomes a single "?", so the 10 bytes of this
  // name turn into 8 characters.
  dir.Write("\xE2\x82\xACuro.txt", "x");  // €uro.txt
  const std::string known = Utf8ToCp437((dir.path() / "\xE2\x82\xACuro.txt").string());
  // Makes sure the case really arises: with a euro sign in the code page, the name would convert
  // without loss and the rest would test nothing.
  ASSERT_EQ(known.substr(known.size() - 8), "?uro.txt");
  Start();
  VideoBuffer unusable, plain;
  Snapshot(unusable);
  Push({keys::Enter});
  ReportOpenError(known);
  Snapshot(plain);
  Push({keys::Enter});
  // Here the "?" is typed as such, and the directory holds no file whose name would convert to
  // "?ther.txt".
  ReportOpenError(Utf8ToCp437((dir.path() / "?ther.txt").string()));
  std::string text;
  // Rows 10 to 14, one more than kMessageText has, are joined so that the searches below do not
  // depend on which row a phrase falls.
  for (const std::string& row : TextRows(unusable, TRect(23, 10, 58, 15))) text += row;
  EXPECT_NE(text.find("contains characters that"), std::string::npos) << text;
  EXPECT_NE(text.find("program cannot use."), std::string::npos) << text;
  EXPECT_NE(text.find("?uro.txt\""), std::string::npos) << text;
  EXPECT_EQ(TextRows(plain, kMessageText)[0], "  Error opening file:              ");
}

// Lets a test call CheckDistinctFiles without knowing beforehand whether a box will come up and
// use the queued keys.
class DistinctFilesTest : public ShellTest {
 public:
  // CheckDistinctFiles, with the text of the message box if one came up.
  int Check(const fs::path& a, const fs::path& b, Rows& message) {
    message.clear();
    // Tells the look whether its result is still wanted, since without a box it runs only after
    // the check has returned.
    bool checking = true;
    Look([&] {
      if (checking) message = TextRows(screen, kMessageText);
    });
    backend.Push(keys::Enter);
    const int result = CheckDistinctFiles(a.string(), b.string());
    checking = false;
    if (backend.pending() != 0) {
      // No box: the look and the OK meant for it are still in the script.
      EXPECT_EQ(backend.pending(), 2u);
      // Reading one key runs the leftover look, which does nothing now that checking is false, and
      // takes the Return behind it. The look must not stay queued: it refers to locals of this
      // call, and the next call expects an empty script.
      keyboard.ReadKey();
    }
    return result;
  }
};

TEST_F(DistinctFilesTest, SameFileRule) {
  Start();
  const fs::path a = dir.Write("a.txt");
  const fs::path other = dir.Write("b.txt");
  fs::create_directories(dir.path() / "sub");
  // A second name for the same file in another directory, so comparing paths is not enough to find
  // them equal.
  fs::create_hard_link(a, dir.path() / "sub" / "link.txt");
  struct Case {
    const char* what;
    fs::path source;
    fs::path destination;
    // The expected return value: 1 for the same file, with a box, and 0 for different files,
    // without one.
    int same;
  };
  // Neither sub/a.txt nor new.wex exists. The first shares only its last part with the source and
  // counts as different; the two spellings of new.wex have to be matched by path, as there is no
  // file to compare.
  const Case cases[] = {
      {"one name twice", a, a, 1},
      {"through a hard link", a, dir.path() / "sub" / "link.txt", 1},
      {"through ..", a, dir.path() / "sub" / ".." / "a.txt", 1},
      {"two files", a, other, 0},
      {"one file in two directories", a, dir.path() / "sub" / "a.txt", 0},
      {"a missing name that leads back by ..", dir.path() / "new.wex",
       dir.path() / "sub" / ".." / "new.wex", 1},
  };
  for (const Case& c : cases) {
    Rows message;
    EXPECT_EQ(Check(c.source, c.destination, message), c.same) << c.what;
    if (c.same) {
      EXPECT_EQ(
          message,
          (Rows{"   Source- and destination file    ", "        must not be equal !        ",
                "                                   ", "                                   "}))
          << c.what << Show(message);
    } else {
      EXPECT_TRUE(message.empty()) << c.what << Show(message);
    }
  }
}

}  // namespace
}  // namespace wex::test
