// The screens of the encode and decode runs: texts, colours and positions, the warnings with
// their keys and the clearing of rows 19 to 24, the result lines and the progress steps.
#include <gtest/gtest.h>

#include "lite/progress_tick.h"
#include "tests/lite/run_fixture.h"

namespace wex {
namespace {

using testing::AttrRuns;
using testing::Blanks;
using testing::Bytes;
using testing::BytesOf;
using testing::Pattern;

constexpr uint8_t kBackground = 0x17;  // what the harness's screen is cleared with
// The runs change only the foreground, the low digit, and keep the blue background in the high
// digit: 3 is cyan, A light green, C light red, F white and D light magenta.
constexpr uint8_t kCyan = 0x13;
constexpr uint8_t kGreen = 0x1A;
constexpr uint8_t kRed = 0x1C;
constexpr uint8_t kWhite = 0x1F;
constexpr uint8_t kMagenta = 0x1D;

template <class R>
class RunScreenTest : public testing::LiteRunFixture<R> {};
TYPED_TEST_SUITE(RunScreenTest, testing::LiteRealTypes);

// The whole dialogue is queued before EncodeScreen is called further down. Each At block is
// carried out when the run reaches that place in the key script, so it sees the screen as it
// stands while the run waits.
TYPED_TEST(RunScreenTest, EncodeScreenShowsNamesPasswordAsterisksModeQuestionAndEncoding) {
  auto& h = this->h;
  this->File("LETTER.TXT") = BytesOf("hello");
  this->settings().OriginalName = "LETTER.TXT";
  this->settings().EncryptedName = "LETTER.WEX";
  h.At([&] {
    EXPECT_EQ(h.Row(9), Blanks(14) + "Encoding the file LETTER.TXT,");
    EXPECT_EQ(h.Row(10), Blanks(14) + "Destination is  LETTER.WEX.");
    EXPECT_EQ(h.Row(12), Blanks(14) + "Password (<Return> for cancel) :");
    // 14 blanks, 32 characters of prompt and 2 blanks fill 48 columns, so input starts at column
    // 49. Row() drops the 2 blanks, but the red stretch of 34 below counts them.
    EXPECT_EQ(h.Cursor(), std::make_pair(49, 12));
    // Each pair is a length and its colour: 14 untouched columns, 18 for "Encoding the file ", 10
    // for the name and 1 for the comma. The last argument is the colour of the rest of the row.
    EXPECT_EQ(h.Attrs(9), AttrRuns({{14, kBackground}, {18, kCyan}, {10, kGreen}, {1, kCyan}}, kBackground));
    EXPECT_EQ(h.Attrs(10), AttrRuns({{14, kBackground}, {16, kCyan}, {10, kGreen}, {1, kCyan}}, kBackground));
    EXPECT_EQ(h.Attrs(12), AttrRuns({{14, kBackground}, {34, kRed}}, kBackground));
  });
  h.Type("secret\r");
  h.At([&] {
    EXPECT_EQ(h.Row(12), Blanks(14) + "Password (<Return> for cancel) :  ******");
    EXPECT_EQ(h.Attrs(12), AttrRuns({{14, kBackground}, {34, kRed}, {6, kWhite}}, kBackground));
    EXPECT_EQ(h.Row(13), Blanks(14) + "Sealed container (y/n) ?");
    // 14 blanks, 24 characters of question and 1 blank put the answer at column 40. The next
    // question is 2 characters longer, hence column 42.
    EXPECT_EQ(h.Cursor(), std::make_pair(40, 13));
  });
  h.Type("x1");  // ignored, nothing shown
  h.At([&] { EXPECT_EQ(h.Cursor(), std::make_pair(40, 13)); });
  h.Key('N');
  h.At([&] {
    EXPECT_EQ(h.Row(13), Blanks(14) + "Sealed container (y/n) ? N");
    EXPECT_EQ(h.Row(14), Blanks(14) + "High security mode (y/n) ?");
    EXPECT_EQ(h.Cursor(), std::make_pair(42, 14));
  });
  h.Type("x1");
  h.At([&] { EXPECT_EQ(h.Cursor(), std::make_pair(42, 14)); });
  // Typed in lower case but shown as a capital, and the capital N above was accepted as well, so
  // the case of an answer does not matter.
  h.Key('y');
  // The queued keys and checks are worked off inside this call. What follows looks at the screen
  // the finished run leaves behind.
  h.runs.EncodeScreen();
  EXPECT_EQ(h.Attrs(13), AttrRuns({{14, kBackground}, {26, kWhite}}, kBackground));
  EXPECT_EQ(h.Row(14), Blanks(14) + "High security mode (y/n) ? Y");
  EXPECT_EQ(h.Attrs(14), AttrRuns({{14, kBackground}, {28, kWhite}}, kBackground));
  EXPECT_EQ(h.Row(15), "");
  EXPECT_EQ(h.Row(16), Blanks(14) + "Encoding ...");
  // Twelve columns, the text alone. The 5-byte body is far below the 251 bytes of a progress step,
  // so no blank was written beside it.
  EXPECT_EQ(h.Attrs(16), AttrRuns({{14, kBackground}, {12, kCyan}}, kBackground));
  EXPECT_EQ(this->settings().Format, ContainerFormat::kWexil21);
  EXPECT_EQ(h.Row(20), "") << "an encode run ends without a message";
  EXPECT_TRUE(this->settings().HighSecurity);
  EXPECT_EQ(h.backend.pending(), 0u);
}

TYPED_TEST(RunScreenTest, AnEmptyPasswordEndsTheRunBeforeAnyFileIsOpened) {
  auto& h = this->h;
  this->File("a.txt") = BytesOf("x");
  this->settings().OriginalName = "a.txt";
  // Enter is the only key, which makes the password empty. Each run must return on it without
  // asking for anything more.
  h.backend.Push(keys::Enter);
  h.runs.EncodeScreen();
  h.backend.Push(keys::Enter);
  h.runs.DecodeScreen();
  EXPECT_TRUE(h.system.opened.empty());
  EXPECT_TRUE(h.system.created.empty());
  EXPECT_EQ(h.backend.pending(), 0u);
}

TYPED_TEST(RunScreenTest, DecodeScreenShowsItsTextsAndTheSuccessLine) {
  auto& h = this->h;
  this->MakeContainer("LETTER.TXT", BytesOf("some text"), "LETTER.WEX", "pw");
  // The encode run that made the container ended with its own text colour, so the screen colours
  // are set again before the decode run is scripted.
  this->Ready();
  h.At([&] {
    EXPECT_EQ(h.Row(9), Blanks(14) + "decoding the file LETTER.WEX.");
    EXPECT_EQ(h.Attrs(9), AttrRuns({{14, kBackground}, {18, kCyan}, {10, kGreen}, {1, kCyan}}, kBackground));
    EXPECT_EQ(h.Row(12), Blanks(14) + "Password (<Return> for cancel) :");
  });
  h.Type("pw\r");
  h.At([&] {
    EXPECT_EQ(h.Row(15), Blanks(14) + "Decoding ...");
    // FullRow keeps the trailing blank that Row() drops. The string index 14 is column 15, as
    // columns count from 1.
    EXPECT_EQ(h.FullRow(15).substr(14, 13), "Decoding ... ");
    EXPECT_EQ(h.Row(18), Blanks(15) + "Decoding finished.");
    // 15 blanks and 18 letters make 33 columns: the colour is switched before the leading blanks
    // are written, so they carry it too.
    EXPECT_EQ(h.Attrs(18), AttrRuns({{33, kMagenta}}, kBackground));
    EXPECT_EQ(h.Row(19), "");
    EXPECT_EQ(h.Row(20), Blanks(13) + "Press a key to continue.");
    // 13 blanks and 24 characters end at column 37, and the cursor waits right behind them.
    EXPECT_EQ(h.Cursor(), std::make_pair(38, 20));
  });
  h.Key(' ');
  h.runs.DecodeScreen();
  EXPECT_EQ(h.backend.pending(), 0u);
}

// One container and what is done to it before decoding, with the complete result row expected,
// leading blanks included.
struct ResultCase {
  const char* what;
  bool high;
  bool wrongPassword;
  bool alter;  // one body byte changed
  std::string line;
};

TYPED_TEST(RunScreenTest, EachFindingHasItsResultLine) {
  // The wrong password outranks the altered body when both apply. High security containers carry
  // neither check bytes nor a checksum, so a wrong password there still ends in the ordinary
  // success line.
  const ResultCase cases[] = {
      {"normal mode, intact", false, false, false, Blanks(15) + "Decoding finished."},
      {"high security, intact", true, false, false, Blanks(15) + "Decoding finished."},
      {"wrong password", false, true, false, "         The password you entered was wrong !"},
      {"altered body", false, false, true, "         The encoded file has been altered !"},
      {"wrong password and altered", false, true, true,
       "         The password you entered was wrong !"},
      {"high security, wrong password: no finding", true, true, false,
       Blanks(15) + "Decoding finished."},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.what);
    this->h.system.files.clear();
    this->h.screen = VideoBuffer{};
    this->MakeContainer("r.txt", BytesOf("result line body"), "r.wex", "right", c.high);
    // The body of a normal container starts at index 19, so index 25 is the seventh of its 16
    // bytes and the header stays intact.
    if (c.alter) this->File("r.wex")[25] ^= 0x40;
    this->Decode(c.wrongPassword ? "wrong" : "right", " ");
    EXPECT_EQ(this->h.Row(18), c.line);
    // Column 10 is the first letter of the two error lines and one of the leading blanks of the
    // success line. Both are written in this colour.
    EXPECT_EQ(this->h.AttrAt(10, 18), kMagenta);
    EXPECT_EQ(this->h.Row(20), Blanks(13) + "Press a key to continue.");
    EXPECT_EQ(this->h.backend.pending(), 0u);
  }
}

TYPED_TEST(RunScreenTest, EnvironmentWarningShowsBothLinesAndIsClearedAfterTheAnswer) {
  auto& h = this->h;
  this->MakeContainer("e.txt", BytesOf("env"), "e.wex", "pw");
  // The byte of the other edition: 0x47 becomes 0x44 and the reverse, so the file looks like one
  // written by the other build.
  const uint8_t other = this->OwnByte() == 0x47 ? 0x44 : 0x47;
  this->File("e.wex")[0] = other;
  h.Type("pw\r");
  h.At([&] {
    EXPECT_EQ(h.Row(19), Blanks(9) + "Warning : File was created in a different environment  !!");
    EXPECT_EQ(h.Row(20), "");
    // The texts follow the bytes: 0x44 stands for no coprocessor and 0x47 for the 80387. The
    // file's byte gives the upper line and the running build the lower one.
    const std::string crypted = other == 0x44 ? "no numeric Coprocessor" : "with 80387 processor";
    const std::string current = other == 0x44 ? "with 80387 processor" : "no numeric Coprocessor";
    EXPECT_EQ(h.Row(21), Blanks(10) + "crypted file         : version 2.1, " + crypted);
    EXPECT_EQ(h.Row(22), Blanks(10) + "current environment  : version 2.1, " + current);
    EXPECT_EQ(h.Row(23), "");
    EXPECT_EQ(h.Row(24), Blanks(13) + "(A)bort or (c)ontinue anyway ?");
    EXPECT_EQ(h.Attrs(19), AttrRuns({{9, kBackground}, {57, kMagenta}}, kBackground));
  });
  h.Type("xq");  // not a or c: nothing happens
  h.At([&] { EXPECT_EQ(h.Row(24), Blanks(13) + "(A)bort or (c)ontinue anyway ?"); });
  h.Key('C');
  this->Ready();
  h.At([&] {
    // The result comes after the warning was cleared; the two line ends from row 25 scroll.
    EXPECT_EQ(h.Row(5), Blanks(14) + "decoding the file e.wex.");
    // After the clearing the cursor is on row 25. Two line ends before the result and two after it
    // scroll the screen by four rows, which lifts the heading from row 9 to 5 and the result from
    // 25 to 23.
    for (int row = 15; row <= 22; ++row) EXPECT_EQ(h.Row(row), "") << "row " << row;
    EXPECT_EQ(h.Row(23), Blanks(15) + "Decoding finished.");
    EXPECT_EQ(h.Row(24), "");
    EXPECT_EQ(h.Row(25), Blanks(13) + "Press a key to continue.");
  });
  h.Key(' ');
  h.runs.DecodeScreen();
  // The environment byte leads to a warning and nothing more: once it is answered with c, the body
  // decodes in full.
  EXPECT_EQ(this->File("e.txt"), BytesOf("env"));
  EXPECT_EQ(h.backend.pending(), 0u);
}

TYPED_TEST(RunScreenTest, MagicWarningShowsItsLineAndIsClearedAfterTheAnswer) {
  auto& h = this->h;
  this->MakeContainer("m.txt", BytesOf("magic"), "m.wex", "pw");
  // Index 2 is the "e" of "Wex", so the comparison of these bytes respects case. The environment
  // byte is left alone, which keeps the other warning away.
  this->File("m.wex")[2] = 'E';
  h.Type("pw\r");
  h.At([&] {
    EXPECT_EQ(h.Row(19), "");
    EXPECT_EQ(h.Row(20), Blanks(9) + "Warning : File seems not to be a Wexil! - file !");
    EXPECT_EQ(h.Row(21), "");
    EXPECT_EQ(h.Row(22), Blanks(13) + "(A)bort or (c)ontinue anyway ?");
  });
  h.Key('a');
  this->Ready();
  h.runs.DecodeScreen();
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(h.Row(row), "") << "row " << row;
  // Clearing writes 69 blanks from column 10 in the text colour of the warning. The row reads as
  // empty, yet columns 10 to 78 keep that colour.
  EXPECT_EQ(h.Attrs(19), AttrRuns({{9, kBackground}, {69, kMagenta}}, kBackground));
  // Output after a warning goes on from here, which is why later lines scroll the screen.
  EXPECT_EQ(h.Cursor(), std::make_pair(1, 25));
  EXPECT_EQ(h.backend.pending(), 0u) << "an abort awaits no key";
  EXPECT_EQ(h.system.openFiles, 0);
}

TYPED_TEST(RunScreenTest, FailureLinesStandAtColumn26OfRow20InLightMagenta) {
  auto& h = this->h;
  // No such file is stored, so opening it fails, but only after the password and both questions
  // below have been answered.
  this->settings().OriginalName = "missing.txt";
  h.Type("pw\r");
  h.Key('n');
  h.Key('n');
  h.At([&] {
    EXPECT_EQ(h.Row(20), Blanks(25) + "Error opening one of the files !");
    EXPECT_EQ(h.Attrs(20), AttrRuns({{25, kBackground}, {32, kMagenta}}, kBackground));
  });
  h.Key(' ');
  this->Ready();
  h.runs.EncodeScreen();
  EXPECT_EQ(h.backend.pending(), 0u);
}

// The counter steps when it reaches 251 and starts again at 0. The column is 28 plus ColumnStep,
// which runs up to 14 and then wraps to 0.
TEST(ProgressTickTest, StepsOneColumnPer251CallsThroughColumns29To42ThenFrom28) {
  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  Crt crt{screen, keyboard, backend};
  ProgressCounters counters;
  crt.GotoXY(1, 16);
  for (int i = 0; i < 250; ++i) ProgressTick(crt, counters);
  EXPECT_EQ(counters.ByteCount, 250);
  // cursor() counts from 0, so y = 15 is row 16, where GotoXY put it.
  EXPECT_EQ(screen.cursor().y, 15) << "no step before the 251st call";
  const int expectedColumns[] = {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 28, 29};
  for (const int column : expectedColumns) {
    // The counter enters at 250: the first call makes the step and the other 250 bring it back to
    // 250, so each round holds exactly one step.
    for (int i = 0; i < 251; ++i) ProgressTick(crt, counters);
    EXPECT_EQ(counters.ByteCount, 250);
    // The blank went to `column`; the cursor stands behind it.
    EXPECT_EQ(screen.cursor().x + 1, column + 1);
    // The first step moves from row 16 up to row 15, and the later ones stay on that row.
    EXPECT_EQ(screen.cursor().y + 1, 15);
  }
}

TEST(ProgressTickTest, ABlockOfTicksEqualsAsManySingleTicks) {
  struct Start {
    int byteCount, columnStep;
  };
  // The starts are a fresh run, the call just before the wrap to column 28, the state after a
  // 300-byte run, and a point in mid-cycle.
  for (const Start start : {Start{0, 0}, Start{250, 14}, Start{49, 1}, Start{100, 7}}) {
    // The counts include none at all, both sides of one step, a full cycle of 15 * 251 = 3765 that
    // returns to the same counters, and 65536, which is 261 steps and 25 calls.
    for (const int64_t n : {int64_t{0}, int64_t{1}, int64_t{250}, int64_t{251}, int64_t{252},
                            int64_t{3765}, int64_t{65536}}) {
      SCOPED_TRACE(::testing::Message() << start.byteCount << "/" << start.columnStep << " + " << n);
      VideoBuffer singleScreen, blockScreen;
      ScriptedBackend singleBackend{singleScreen}, blockBackend{blockScreen};
      Keyboard singleKeys{singleBackend}, blockKeys{blockBackend};
      Crt single{singleScreen, singleKeys, singleBackend}, block{blockScreen, blockKeys, blockBackend};
      ProgressCounters a{start.byteCount, start.columnStep}, b = a;
      for (int64_t i = 0; i < n; ++i) ProgressTick(single, a);
      ProgressTicks(block, b, n);
      EXPECT_EQ(a.ByteCount, b.ByteCount);
      EXPECT_EQ(a.ColumnStep, b.ColumnStep);
      // The counters alone could agree while a block skipped blanks or left the cursor elsewhere,
      // so the screens are compared too.
      EXPECT_EQ(singleScreen, blockScreen);
    }
  }
}

TYPED_TEST(RunScreenTest, TheDecodeRunCarriesTheCountersOnFromTheLastRun) {
  auto& h = this->h;
  // 300 bytes: one step at byte 251, the counter then stands at 49.
  // The encode run steps along row 16, beside its "Encoding ...".
  this->MakeContainer("a.txt", Pattern(300), "a.wex", "pw");
  // The step wrote its blank at column 29 and left the cursor behind it, at 30.
  EXPECT_EQ(h.Cursor(), std::make_pair(30, 16));
  EXPECT_EQ(h.session.progress.ByteCount, 49);
  // A 202-byte body reaches the next step at its last byte: column 30, cursor behind it.
  this->MakeContainer("b.txt", Pattern(202), "b.wex", "pw");
  EXPECT_EQ(h.Cursor(), std::make_pair(1, 17)) << "the encode run starts the counters at 0";
  // Set by hand to the state after 300 bytes, since the encode run just before left its own count
  // of 202. The decode run must add to it: 49 + 202 = 251 gives a step on the last byte.
  h.session.progress = ProgressCounters{49, 1};
  this->Decode("pw", " ");
  EXPECT_EQ(h.session.progress.ColumnStep, 2);
  EXPECT_EQ(h.session.progress.ByteCount, 0);
  // Two line ends from row 15: the result on row 17.
  EXPECT_EQ(h.Row(17), Blanks(15) + "Decoding finished.");
  EXPECT_EQ(h.Row(19), Blanks(13) + "Press a key to continue.");
}

}  // namespace
}  // namespace wex
