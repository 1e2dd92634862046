// The viewer screen: its confined rectangle, the shortcut lines, the shortcuts applied in
// order, the messages, the start of the viewer, and the main screen drawn anew afterwards.
#include "lite/view_screen.h"

#include <gtest/gtest.h>

#include "lite/main_screen.h"
#include "tests/lite/run_fixture.h"

namespace wex {
namespace {

using testing::AttrRuns;
using testing::Blanks;
using testing::BytesOf;

// Text mode attributes: the high digit is the background, 1 for blue, and the low digit is the
// text colour. A cleared cell carries 0x17, so that value also marks cells that nobody wrote to.
constexpr uint8_t kBackground = 0x17;
constexpr uint8_t kWhite = 0x1F;
constexpr uint8_t kRed = 0x1C;
constexpr uint8_t kYellow = 0x1E;
constexpr uint8_t kMagenta = 0x1D;

// One entry with the three names it may stand for, and the name that must come out.
struct ShortcutCase {
  const char* entry;
  const char* original;
  const char* encrypted;
  const char* decrypted;
  const char* result;
};

TEST(ViewShortcutsTest, ShortcutsApplyInOrderEachToTheResultOfTheOneBefore) {
  // The steps run once, in the order 1, 2, 3 and then the forms with a slash. An encrypted name of
  // "/1" thus turns entry "2" into "/1" and then into "1", which stays, because step 1 is already
  // past. Swapping the steps would change the chained cases.
  const ShortcutCase cases[] = {
      {"1", "orig.txt", "coded.wex", "out.txt", "orig.txt"},
      {"2", "orig.txt", "coded.wex", "out.txt", "coded.wex"},
      {"3", "orig.txt", "coded.wex", "out.txt", "out.txt"},
      {"3", "orig.txt", "coded.wex", "", ""},
      {"/1", "orig.txt", "coded.wex", "out.txt", "1"},
      {"/2", "orig.txt", "coded.wex", "out.txt", "2"},
      {"/3", "orig.txt", "coded.wex", "out.txt", "3"},
      {"1", "2", "coded.wex", "out.txt", "coded.wex"},     // 1 -> "2" -> EncryptedName
      {"1", "2", "3", "out.txt", "out.txt"},               // 1 -> "2" -> "3" -> DecryptedName
      {"1", "/3", "coded.wex", "out.txt", "3"},            // 1 -> "/3" -> "3"
      {"2", "orig.txt", "/1", "out.txt", "1"},
      {" 1", "orig.txt", "coded.wex", "out.txt", " 1"},    // whole text, blanks count
      {"1 ", "orig.txt", "coded.wex", "out.txt", "1 "},
      {"*.TXT", "orig.txt", "coded.wex", "out.txt", "*.TXT"},
      {"/4", "orig.txt", "coded.wex", "out.txt", "/4"},
  };
  for (const ShortcutCase& c : cases) {
    JobSettings s;
    s.OriginalName = c.original;
    s.EncryptedName = c.encrypted;
    s.DecryptedName = c.decrypted;
    EXPECT_EQ(ApplyViewShortcuts(c.entry, s), c.result)
        << "entry \"" << c.entry << "\" with 1=" << c.original << " 2=" << c.encrypted
        << " 3=" << c.decrypted;
  }
}

// Prepares a session in which the viewer can start, and offers the check that output stayed within
// the window.
template <class R>
class ViewScreenTest : public testing::LiteRunFixture<R> {
 protected:
  void SetUp() override {
    // The screen looks for the viewer program before it asks for a name. Without this file it
    // would show just the message that the program is missing.
    this->h.system.files[std::string(kViewerProgram)] = BytesOf("viewer");
    this->settings().DecryptedName = "";
  }
  // Runs the screen to its end. Keys and At checks must be queued beforehand, because ViewScreen
  // returns only when it has finished. An At check runs once the keys queued before it are used up
  // and the screen waits for the next one.
  void View() {
    this->Ready();
    ViewScreen(this->h.session);
  }
  // Every cell outside the rectangle (15, 7)-(70, 22) is a blank of the cleared screen.
  void ExpectNothingOutsideTheRectangle() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        if (col >= 15 && col <= 70 && row >= 7 && row <= 22) continue;
        // Rows and columns are counted from 1 here and from 0 in the screen buffer.
        const Cell& cell = this->h.screen.at(col - 1, row - 1);
        EXPECT_TRUE(cell.ch == ' ' && cell.attr == kBackground) << "cell " << col << "," << row;
      }
  }
};
TYPED_TEST_SUITE(ViewScreenTest, testing::LiteRealTypes);

TYPED_TEST(ViewScreenTest, ShowsTheShortcutLinesInItsRectangle) {
  auto& h = this->h;
  h.At([&] {
    EXPECT_EQ(h.Row(7), Blanks(14) + "Show file :  Please enter the file name, or :");
    EXPECT_EQ(h.Row(8), "");
    EXPECT_EQ(h.Row(9), Blanks(14) + "      *  \"1\" for WEXILED!.TXT,");
    EXPECT_EQ(h.Row(10), Blanks(14) + "      *  \"2\" for " + std::string(kLiteEdition<TypeParam>.DefaultEncryptedName) + ",");
    // The name is empty because SetUp cleared DecryptedName, so the comma follows the blank
    // directly.
    EXPECT_EQ(h.Row(11), Blanks(14) + "      *  \"3\" for ,");
    EXPECT_EQ(h.Row(12), "");
    EXPECT_EQ(h.Row(13), Blanks(14) + "( If the file name is \"1\",\"2\" oder \"3\",");
    EXPECT_EQ(h.Row(14), Blanks(14) + "  please enter \"/1\",\"/2\" bzw. \"/3\" ! )");
    EXPECT_EQ(h.Row(15), "");
    // Row drops trailing blanks, so FullRow is needed to see the two behind the colon. The prompt
    // is 36 characters long and starts in column 15, which puts the cursor in column 51.
    EXPECT_EQ(h.FullRow(16).substr(14, 36), "File name (<Return> for cancel)  :  ");
    EXPECT_EQ(h.Cursor(), std::make_pair(51, 16));
    // Each pair is a run length and an attribute: 14 untouched cells on the left, then the 45
    // characters of the heading.
    EXPECT_EQ(h.Attrs(7), AttrRuns({{14, kBackground}, {45, kWhite}}, kBackground));
    EXPECT_EQ(h.Attrs(9), AttrRuns({{14, kBackground}, {30, kRed}}, kBackground));
    EXPECT_EQ(h.Attrs(13), AttrRuns({{14, kBackground}, {39, kRed}}, kBackground));
    EXPECT_EQ(h.Attrs(14), AttrRuns({{14, kBackground}, {38, kRed}}, kBackground));
    EXPECT_EQ(h.Attrs(16), AttrRuns({{14, kBackground}, {36, kYellow}}, kBackground));
    EXPECT_EQ(h.crt.WindowLeft(), 15);
    EXPECT_EQ(h.crt.WindowBottom(), 22);
  });
  h.backend.Push(keys::Enter);  // an empty entry: back at once
  this->View();
  EXPECT_TRUE(h.system.programsRun.empty());
  // The window must be the whole screen again after a cancel, or later output would stay confined
  // to the rectangle.
  EXPECT_EQ(h.crt.WindowLeft(), 1);
  EXPECT_EQ(h.crt.WindowBottom(), 25);
  EXPECT_EQ(h.backend.pending(), 0u);
}

TYPED_TEST(ViewScreenTest, ANameOf38CharactersFillsTheRectanglesWidthAndPushesTheLinesDown) {
  auto& h = this->h;
  // The text before the name takes 17 columns and the comma one, so 17 + 38 + 1 = 56 fills columns
  // 15 to 70 exactly.
  const std::string name = std::string(34, 'N') + ".TXT";
  ASSERT_EQ(name.size(), 38u);
  this->settings().OriginalName = name;
  h.At([&] {
    EXPECT_EQ(h.FullRow(9).substr(14, 56), "      *  \"1\" for " + name + ",");
    // Writing the last column already moves the cursor to row 10, and the line end then moves it
    // on to row 11. Row 10 stays empty, and the lines below stand one row lower than with a short
    // name.
    EXPECT_EQ(h.Row(10), "");
    EXPECT_EQ(h.Row(11), Blanks(14) + "      *  \"2\" for " + std::string(kLiteEdition<TypeParam>.DefaultEncryptedName) + ",");
    EXPECT_EQ(h.Row(12), Blanks(14) + "      *  \"3\" for ,");
    EXPECT_EQ(h.Row(14), Blanks(14) + "( If the file name is \"1\",\"2\" oder \"3\",");
    EXPECT_EQ(h.Row(17).substr(14), "File name (<Return> for cancel)  :");
    this->ExpectNothingOutsideTheRectangle();
  });
  h.backend.Push(keys::Enter);
  this->View();
}

TYPED_TEST(ViewScreenTest, LongNamesScrollOnlyTheRectangle) {
  auto& h = this->h;
  // Each shortcut line of a 150-character name fills three rows and leaves a fourth: 19
  // rows in a rectangle of 16, so it scrolls by three.
  this->settings().OriginalName = std::string(150, 'a');
  // With 17 columns before the name and the comma behind it, each line has 168 characters, exactly
  // three rows of 56.
  this->settings().EncryptedName = std::string(150, 'b');
  this->settings().DecryptedName = std::string(150, 'c');
  h.At([&] {
    // Unscrolled, the prompt would stand nine rows below its usual row 16, on row 25. Scrolling by
    // three brings it to row 22, the last row of the rectangle.
    EXPECT_EQ(h.Row(22).substr(14), "File name (<Return> for cancel)  :");
    EXPECT_EQ(h.Row(19), Blanks(14) + "( If the file name is \"1\",\"2\" oder \"3\",");
    this->ExpectNothingOutsideTheRectangle();
  });
  // No file is called x, so the message about it comes below a prompt that is already on the last
  // row. That forces further scrolling, and the check after View covers it.
  h.Type("x\r ");
  this->View();
  this->ExpectNothingOutsideTheRectangle();
}

TYPED_TEST(ViewScreenTest, ANameNotFoundIsReportedFourRowsBelowTheEntry) {
  auto& h = this->h;
  h.Type("nothere\r");
  h.At([&] {
    // The entry stands on row 16, so rows 17 to 20 stay blank and the message comes on row 21.
    for (int row = 17; row <= 20; ++row) EXPECT_EQ(h.Row(row), "") << "row " << row;
    EXPECT_EQ(h.Row(21), Blanks(14) + "File not found - nothere");
    EXPECT_EQ(h.Attrs(21), AttrRuns({{14, kBackground}, {24, kMagenta}}, kBackground));
  });
  // The message waits for a key. It is queued after the At check, so the check sees the message
  // still on the screen.
  h.Key(' ');
  this->View();
  EXPECT_TRUE(h.system.programsRun.empty());
  EXPECT_EQ(h.backend.pending(), 0u);
}

TYPED_TEST(ViewScreenTest, EntryThreeBeforeAnyDecodeLooksForAnEmptyName) {
  auto& h = this->h;
  // Entry 3 resolves to the empty DecryptedName, which is then looked up like any other name and
  // not found.
  h.Type("3\r ");
  this->View();
  // The blank after the dash shows only in FullRow, since Row cuts it off.
  EXPECT_EQ(h.FullRow(21).substr(14, 17), "File not found - ");
  EXPECT_EQ(h.Row(21), Blanks(14) + "File not found -");
  EXPECT_TRUE(h.system.programsRun.empty());
}

TYPED_TEST(ViewScreenTest, TheViewerIsStartedWithTheResolvedNameAsItsOnlyArgument) {
  auto& h = this->h;
  // A file really named 2 is reachable only as "/2", because a plain 2 would be replaced by the
  // encrypted name.
  this->File("2") = BytesOf("a file named 2");
  this->File("WEXILED!.TXT") = BytesOf("original");
  for (const auto& [entry, name] : {std::pair{"/2", "2"}, std::pair{"1", "WEXILED!.TXT"}}) {
    // Cleared for each pass so that one start is expected each time. The count of suspends is not
    // cleared, which is why it is 2 after the loop.
    h.system.programsRun.clear();
    // No further key is queued, so the screen must return by itself once the viewer has ended.
    h.Type(std::string(entry) + "\r");
    this->View();
    ASSERT_EQ(h.system.programsRun.size(), 1u);
    EXPECT_EQ(h.system.programsRun[0].first, "QUIXVU.COM");
    EXPECT_EQ(h.system.programsRun[0].second, name);
    EXPECT_FALSE(h.backend.suspended()) << "the terminal was not taken back";
  }
  EXPECT_EQ(h.backend.suspends(), 2);
}

TYPED_TEST(ViewScreenTest, TheViewerStartsOnTheWholeScreenClearedWhiteOnBlue) {
  auto& h = this->h;
  this->File("WEXILED!.TXT") = BytesOf("original");
  h.Type("1\r");
  this->View();
  // The child screen is meaningful only if the screen was handed over, so this must hold before it
  // is read.
  ASSERT_EQ(h.backend.screenSuspends(), 1);
  const VideoBuffer& child = h.backend.childScreen();
  for (int y = 0; y < VideoBuffer::kRows; ++y)
    for (int x = 0; x < VideoBuffer::kColumns; ++x) {
      ASSERT_EQ(child.at(x, y).ch, ' ') << x << "," << y;
      // White on blue, 0x1F, differs from the 0x17 of a cleared main screen. The viewer's screen
      // must therefore have been cleared with its own colour.
      ASSERT_EQ(child.at(x, y).attr, 0x1F) << x << "," << y;
    }
  EXPECT_EQ(h.crt.WindowLeft(), 1);  // the whole screen again afterwards
}

TYPED_TEST(ViewScreenTest, WithoutTheViewerProgramOnlyTheMessageIsShown) {
  auto& h = this->h;
  // Takes away what SetUp put there. No pager is set either, so there is nothing left to start.
  h.system.files.erase(std::string(kViewerProgram));
  h.At([&] {
    // neither QUIXVU.COM nor the fallback: the message names the edition's viewer
    EXPECT_EQ(h.Row(12), Blanks(14) + " File viewer program not found : - QUIXVU.COM");
    EXPECT_EQ(h.AttrAt(15, 12), kMagenta);
    // The other rows are blank, so neither the shortcut lines nor the prompt were drawn before the
    // message.
    for (int row = 1; row <= 25; ++row) {
      if (row == 12) continue;
      EXPECT_EQ(h.Row(row), "") << "row " << row;
    }
    EXPECT_EQ(h.crt.WindowLeft(), 1);
  });
  h.Key(' ');
  this->View();
  EXPECT_EQ(h.backend.pending(), 0u);
}

TYPED_TEST(ViewScreenTest, WithoutQuixvuThePagerShowsTheFile) {
  auto& h = this->h;
  h.system.files.erase(std::string(kViewerProgram));
  h.system.pagerShown = "most";
  // This path is what gets started. The pagerShown text set above differs from it, so a start by
  // the shown name would fail the check below.
  h.system.pager = "/usr/bin/most";
  this->File("WEXILED!.TXT") = BytesOf("original");
  h.Type("1\r");
  this->View();
  ASSERT_EQ(h.system.programsRun.size(), 1u);
  EXPECT_EQ(h.system.programsRun[0].first, "/usr/bin/most");
  EXPECT_EQ(h.system.programsRun[0].second, "WEXILED!.TXT");
}

TYPED_TEST(ViewScreenTest, TheMainScreenIsDrawnAnewOnTheWholeScreenAfterwards) {
  auto& h = this->h;
  this->File("WEXILED!.TXT") = BytesOf("original");
  // The 5 is the main screen's choice for the viewer, and 1 with Return is the entry in it.
  h.Type("51\r");
  h.At([&] {
    EXPECT_EQ(h.crt.WindowLeft(), 1);
    EXPECT_EQ(h.Row(5), "      Current settings :");
    EXPECT_EQ(h.Row(24), Blanks(12) + "Your Choice :");
  });
  // The 0 ends MainScreen. It must be queued before the call, which does not return without it.
  h.Key('0');
  MainScreen(h.session, h.runs);
  EXPECT_EQ(h.system.programsRun.size(), 1u);
  EXPECT_EQ(h.backend.pending(), 0u);
}

}  // namespace
}  // namespace wex
