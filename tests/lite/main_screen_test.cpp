// The main screen of both builds, the menu key, the name-change screens and the end.
#include "lite/main_screen.h"

#include <gtest/gtest.h>

#include "lite/lite_entry.h"
#include "tests/lite/lite_harness.h"

namespace wex {
namespace {

using testing::AttrRuns;
using testing::Blanks;

// What each build shows, written out here rather than taken from the edition.
template <class R>
struct Shown;
// The primary template has no body, so a real type without its own specialization does not
// compile. The banner is 25 characters after 22 blanks and covers columns 23 to 47; the asterisks
// cover 20 to 50, three more on each side.
template <>
struct Shown<Extended> {
  static inline const std::string kBannerRow = Blanks(22) + "W e x i l   !     v 2 . 1";
  static inline const std::string kAsteriskRow = Blanks(19) + std::string(31, '*');
  static inline const std::string kCodedName = "WEXILED!.WEX";
};
// The longer banner has 36 characters and covers columns 22 to 57, under which 40 asterisks run
// from column 20 to 59, two more on each side.
template <>
struct Shown<Real48> {
  static inline const std::string kBannerRow = Blanks(21) + "Wexil!  v 2.1 (without co-processor)";
  static inline const std::string kAsteriskRow = Blanks(19) + std::string(40, '*');
  static inline const std::string kCodedName = "WEXIL_WO.WEX";
};

// The low four bits are the text colour, the next three the background, and the top bit is
// blinking: 0x1E is colour 14 on background 1, and 0x9E is the same with 0x80 added.
constexpr uint8_t kYellowOnBlue = 0x1E;
constexpr uint8_t kBlinkYellowOnBlue = 0x9E;
constexpr uint8_t kCyanOnBlue = 0x13;
constexpr uint8_t kRedOnBlue = 0x1C;
constexpr uint8_t kWhiteOnBlue = 0x1F;

// Both labels are padded to 51 characters, so a name starts in column 52 and has 29 cells left
// before the row is full.
const std::string kOriginalLabel = "     Name of the original file                  :  ";
const std::string kCodedLabel = "     Name of the coded file or file to decode   :  ";

// The rows 5 to 23 of the main screen with the default names, top to bottom.
std::vector<std::string> SettingsAndMenuRows(const std::string& original, const std::string& coded) {
  // Index i belongs to screen row 5 + i: the original name at index 3 is on row 8, and the last
  // warning line at index 8 is on row 13.
  return {"      Current settings :",
          "     --------------------",
          "",
          kOriginalLabel + original,
          kCodedLabel + coded,
          "",
          "   Warning : While encoding \"" + coded + "\" will be overwritten,",
          "   while decoding any file as called as the original file name !!",
          "   The program will overwrite these files without re-confirmation !!",
          "",
          "   Menu :",
          "  --------",
          "      (1) ... Change original file name",
          "      (2) ... Change name of the coded file / file to decode",
          "      (3) ... Encoding",
          "      (4) ... Decoding",
          "      (5) ... View (text-) files",
          "      (0) ... Quit program",
          ""};
}

// The program runs in the test's own process and returns only when it quits, so a test queues its
// keys and looks first, with a final '0', and then calls RunProgram.
template <class R>
class MainScreenTest : public ::testing::Test {
 protected:
  testing::LiteHarness<R> h;
  // The program on the harness's session, whose names a test may set first.
  int RunProgram() { return RunLiteEdition(h.session, h.runs); }
};
TYPED_TEST_SUITE(MainScreenTest, testing::LiteRealTypes);

TYPED_TEST(MainScreenTest, ShowsTheSettingsWarningAndMenuOfTheBuild) {
  auto& h = this->h;
  // Expectations inside a queued look count for nothing if the look is never reached; this flag,
  // checked after the run, rules that out.
  bool looked = false;
  h.At([&] {
    looked = true;
    EXPECT_EQ(h.Row(1), "");
    EXPECT_EQ(h.Row(2), Shown<TypeParam>::kBannerRow);
    EXPECT_EQ(h.Row(3), Shown<TypeParam>::kAsteriskRow);
    EXPECT_EQ(h.Row(4), "");
    const auto rows = SettingsAndMenuRows("WEXILED!.TXT", Shown<TypeParam>::kCodedName);
    for (int i = 0; i < int(rows.size()); ++i) EXPECT_EQ(h.Row(5 + i), rows[i]) << "row " << 5 + i;
    // Twelve blanks and the 15 characters of the prompt fill 27 cells, which leaves 53 blanks to
    // column 80 and puts the cursor in column 28.
    EXPECT_EQ(h.FullRow(24), Blanks(12) + "Your Choice :  " + Blanks(53));
    EXPECT_EQ(h.Row(25), "");
    EXPECT_EQ(h.Cursor(), std::make_pair(28, 24));

    // Colours: yellow headings, cyan labels with light red names, the blinking line, white
    // menu keys with light red entries, the prompt in light red.
    EXPECT_EQ(h.Attrs(2), AttrRuns({}, kYellowOnBlue));
    // The label takes 51 cells and the default name 12. Both builds' coded names are also 12
    // characters long, so one expectation for row 9 serves both.
    EXPECT_EQ(h.Attrs(8), AttrRuns({{51, kCyanOnBlue}, {12, kRedOnBlue}}, kYellowOnBlue));
    EXPECT_EQ(h.Attrs(9), AttrRuns({{51, kCyanOnBlue}, {12, kRedOnBlue}}, kYellowOnBlue));
    EXPECT_EQ(h.Attrs(11), AttrRuns({}, kYellowOnBlue));
    EXPECT_EQ(h.Attrs(13), AttrRuns({{68, kBlinkYellowOnBlue}}, kYellowOnBlue));
    // Six blanks and "(1)" make the 9 white cells; " ... Change original file name" makes the 30
    // red ones. The cells after the text keep the yellow attribute.
    EXPECT_EQ(h.Attrs(17), AttrRuns({{9, kWhiteOnBlue}, {30, kRedOnBlue}}, kYellowOnBlue));
    EXPECT_EQ(h.Attrs(22), AttrRuns({{9, kWhiteOnBlue}, {17, kRedOnBlue}}, kYellowOnBlue));
    EXPECT_EQ(h.Attrs(24), AttrRuns({{12, kYellowOnBlue}, {15, kRedOnBlue}}, kYellowOnBlue));
  });
  h.Key('0');
  EXPECT_EQ(this->RunProgram(), kLiteExitOk);
  EXPECT_TRUE(looked);
}

TYPED_TEST(MainScreenTest, QuitLeavesAClearedLightGreyOnBlackScreenAndExitCodeZero) {
  this->h.Key('0');
  // This overload takes the screen and the system but not the harness's session, so the run starts
  // from settings of its own.
  EXPECT_EQ(RunLiteEdition<TypeParam>(this->h.crt, this->h.system), 0);
  VideoBuffer cleared;
  cleared.Fill(Cell{' ', 0x07});
  for (int y = 0; y < VideoBuffer::kRows; ++y) {
    EXPECT_EQ(this->h.screen.RowBytes(y), cleared.RowBytes(y));
    EXPECT_EQ(this->h.screen.RowAttrs(y), cleared.RowAttrs(y));
  }
  EXPECT_EQ(this->h.Cursor(), std::make_pair(1, 1));
  // An empty script shows that the program really took the '0'.
  EXPECT_EQ(this->h.backend.pending(), 0u);
}

TYPED_TEST(MainScreenTest, KeysOtherThanZeroToFiveAreIgnoredWithoutATrace) {
  auto& h = this->h;
  VideoBuffer before;
  h.At([&] { before = h.screen; });
  // The last two keys carry character 0 with scan codes 48 and 51, the ASCII codes of '0' and '3'.
  // A menu that mistook the scan code for the character would quit or start encoding.
  for (const KeyInput key : {keys::Char('7'), keys::Char('9'), keys::Char('6'), keys::Char('x'),
                             keys::Char('+'), keys::Space, keys::Enter, keys::Esc, keys::F(1),
                             keys::Up, KeyInput{0, 48} /* Alt+B: scan code of '0' */,
                             KeyInput{0, 51}})
    h.backend.Push(key);
  // This look comes after the ignored keys in the script, so it compares the screen once they have
  // all been taken.
  h.At([&] {
    EXPECT_EQ(h.screen, before) << "an ignored key changed the screen";
    EXPECT_EQ(h.Cursor(), std::make_pair(28, 24));
  });
  h.Key('0');
  EXPECT_EQ(this->RunProgram(), 0);
  // Had one of the ignored keys ended the program, the entries behind it would still be pending,
  // although the exit code would be 0 as well.
  EXPECT_EQ(h.backend.pending(), 0u) << "the program quit before the script's end";
}

// The label's 51 cells and 29 more fill row 9 exactly, and the warning around the name is also 80
// long (29 + 29 + 22). Each full row wraps, and its line end then leaves a blank row. The prompt
// would thus land on row 24 + 2 = 26, so the screen scrolls up once and it stands on row 25, with
// the banner on row 1.
TYPED_TEST(MainScreenTest, CodedNameOf29CharactersFillsTwoRowsAndScrollsTheScreen) {
  auto& h = this->h;
  const std::string coded = std::string(25, 'C') + ".WEX";
  ASSERT_EQ(coded.size(), 29u);
  h.session.settings.EncryptedName = coded;
  h.At([&] {
    EXPECT_EQ(h.Row(1), Shown<TypeParam>::kBannerRow);
    EXPECT_EQ(h.Row(2), Shown<TypeParam>::kAsteriskRow);
    EXPECT_EQ(h.Row(3), "");
    EXPECT_EQ(h.Row(4), "      Current settings :");
    EXPECT_EQ(h.Row(7), kOriginalLabel + "WEXILED!.TXT");
    EXPECT_EQ(h.FullRow(8), kCodedLabel + coded);
    EXPECT_EQ(h.FullRow(8).size(), 80u);
    EXPECT_EQ(h.Row(9), "");
    EXPECT_EQ(h.Row(10), "");
    EXPECT_EQ(h.FullRow(11), "   Warning : While encoding \"" + coded + "\" will be overwritten,");
    EXPECT_EQ(h.Row(12), "");
    EXPECT_EQ(h.Row(13), "   while decoding any file as called as the original file name !!");
    EXPECT_EQ(h.Row(14), "   The program will overwrite these files without re-confirmation !!");
    EXPECT_EQ(h.Attrs(14), AttrRuns({{68, kBlinkYellowOnBlue}}, kYellowOnBlue));
    EXPECT_EQ(h.Row(16), "   Menu :");
    EXPECT_EQ(h.Row(18), "      (1) ... Change original file name");
    EXPECT_EQ(h.Row(23), "      (0) ... Quit program");
    EXPECT_EQ(h.Row(24), "");
    EXPECT_EQ(h.Row(25), Blanks(12) + "Your Choice :");
    EXPECT_EQ(h.Cursor(), std::make_pair(28, 25));
  });
  h.Key('0');
  EXPECT_EQ(this->RunProgram(), 0);
}

TYPED_TEST(MainScreenTest, ChangeOriginalNameScreenReplacesTheNameAndTheMainScreenShowsIt) {
  auto& h = this->h;
  h.Key('1');
  h.Type("LETTER.TXT");
  // Queued between the text and the Enter, this look sees the entry still open, with the typed
  // name beside the old one.
  h.At([&] {
    EXPECT_EQ(h.Row(10), Blanks(14) + "Change original file name");
    EXPECT_EQ(h.Row(12), Blanks(14) + "current name :  WEXILED!.TXT");
    EXPECT_EQ(h.Row(14), Blanks(14) + "new name     :  LETTER.TXT");
    for (int row : {1, 9, 11, 13, 15, 24}) EXPECT_EQ(h.Row(row), "") << "row " << row;
    EXPECT_EQ(h.Attrs(10), AttrRuns({{14, kWhiteOnBlue}, {25, kRedOnBlue}}, kWhiteOnBlue));
    // "current name :  " and "new name     :  " are both 16 characters long, so the two names line
    // up in column 31. The typed name is white, unlike the current one.
    EXPECT_EQ(h.Attrs(12), AttrRuns({{14, kWhiteOnBlue}, {16, kCyanOnBlue}, {12, kRedOnBlue}},
                                    kWhiteOnBlue));
    EXPECT_EQ(h.Attrs(14), AttrRuns({{14, kWhiteOnBlue}, {16, kRedOnBlue}, {10, kWhiteOnBlue}},
                                    kWhiteOnBlue));
  });
  h.backend.Push(keys::Enter);
  h.At([&] {
    EXPECT_EQ(h.Row(8), kOriginalLabel + "LETTER.TXT");
    EXPECT_EQ(h.Row(24), Blanks(12) + "Your Choice :");
  });
  h.Key('0');
  EXPECT_EQ(this->RunProgram(), 0);
  EXPECT_EQ(h.session.settings.OriginalName, "LETTER.TXT");
}

TYPED_TEST(MainScreenTest, ChangeCodedNameScreenShowsItsTitleAndTakesTheName) {
  auto& h = this->h;
  h.Key('2');
  // Nothing has been typed yet when this look runs, so it finds the entry empty and the cursor
  // right after the prompt, in column 14 + 16 + 1 = 31.
  h.At([&] {
    EXPECT_EQ(h.Row(10), Blanks(14) + "Change name of the coded file / file to decode");
    EXPECT_EQ(h.Row(12), Blanks(14) + "current name :  " + Shown<TypeParam>::kCodedName);
    EXPECT_EQ(h.Row(14), Blanks(14) + "new name     :");
    EXPECT_EQ(h.Cursor(), std::make_pair(31, 14));
  });
  // The carriage return ends the entry as Enter does. The lower case directory shows that the name
  // is taken as typed.
  h.Type("dir/NEW.WEX\r");
  h.At([&] {
    EXPECT_EQ(h.Row(9), kCodedLabel + "dir/NEW.WEX");
    EXPECT_EQ(h.Row(11), "   Warning : While encoding \"dir/NEW.WEX\" will be overwritten,");
  });
  h.Key('0');
  EXPECT_EQ(this->RunProgram(), 0);
  EXPECT_EQ(h.session.settings.EncryptedName, "dir/NEW.WEX");
}

TYPED_TEST(MainScreenTest, AnEmptyOriginalNameEndsItsRowAfterTheColonAndTwoBlanks) {
  auto& h = this->h;
  h.Key('1');
  // Enter alone stores an empty name; it does not keep the old one. The row then consists of the
  // label and 29 blanks, and the rows below it do not move.
  h.backend.Push(keys::Enter);
  h.At([&] {
    EXPECT_EQ(h.FullRow(8), kOriginalLabel + Blanks(80 - 51));
    EXPECT_EQ(h.Attrs(8), AttrRuns({{51, kCyanOnBlue}}, kYellowOnBlue));
    EXPECT_EQ(h.Row(9), kCodedLabel + Shown<TypeParam>::kCodedName);
    EXPECT_EQ(h.Cursor(), std::make_pair(28, 24));
  });
  h.Key('0');
  EXPECT_EQ(this->RunProgram(), 0);
  EXPECT_EQ(h.session.settings.OriginalName, "");
}

TYPED_TEST(MainScreenTest, TheStartCheckRefusesAnEditionThatNeedsACoprocessorWithoutOne) {
  std::string out;
  ConsoleWriter console(out, false);
  // The lambda stands in for the co-processor probe: 0 reports none. Only an edition that needs
  // one then gets code 255 and the message; the other starts silently.
  const int code = LiteStartCheck(kLiteEdition<TypeParam>, [] { return uint8_t{0}; }, console);
  if (kLiteEdition<TypeParam>.NeedsCoprocessor) {
    EXPECT_EQ(code, 255);
    EXPECT_EQ(out, "Numeric co-processor required\n");
  } else {
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "");
  }
  out.clear();
  // With a nonzero probe result both editions pass. The text was cleared before, so an empty
  // string proves that this second call wrote nothing.
  EXPECT_EQ(LiteStartCheck(kLiteEdition<TypeParam>, [] { return uint8_t{3}; }, console), 0);
  EXPECT_EQ(out, "");
}

// These are the same bytes that the terminal tests expect at the start of each program's
// containers.
TEST(LiteEditionTest, OnlyTheCoprocessorBuildNeedsACoprocessor) {
  EXPECT_TRUE(kLiteEdition<Extended>.NeedsCoprocessor);
  EXPECT_FALSE(kLiteEdition<Real48>.NeedsCoprocessor);
  EXPECT_EQ(kLiteEdition<Extended>.EnvironmentByte, 0x47);
  EXPECT_EQ(kLiteEdition<Real48>.EnvironmentByte, 0x44);
}

}  // namespace
}  // namespace wex
