// The Crt's line input and its masked form.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/input/keys.h"
#include "platform/screen/crt.h"
#include "tests/platform/screen_fixture.h"

namespace wex {
namespace {

using testing::Blanks;

// Runs the Crt's ReadLine and ReadPassword against scripted keys and compares the returned string,
// the screen rows and the cursor. Type only queues keys on the backend; nothing is echoed until
// the read call takes them, so a script has to be complete, Enter included, before the call. The
// operators below join texts and single keys into one script. Row, WhereX and GotoXY count from 1,
// while the screen's own at, RowText and RowAttrs count from 0.
class LineInputTest : public testing::ScreenFixture {
 protected:
  void Type(const std::vector<KeyInput>& keys) {
    for (const KeyInput& k : keys) backend.Push(k);
  }
  // The cast to uint8_t keeps code page 437 bytes such as 0x82 from turning negative where char is
  // signed.
  static std::vector<KeyInput> Text(std::string_view cp437) {
    std::vector<KeyInput> keys;
    for (char c : cp437) keys.push_back(keys::Char(uint8_t(c)));
    return keys;
  }
};

// The left side is taken by value, so appending changes a copy and chains such as text + key +
// text work. Both overloads need a vector on the left, which is why scripts that begin with a bare
// key spell out the vector.
std::vector<KeyInput> operator+(std::vector<KeyInput> a, const std::vector<KeyInput>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<KeyInput> operator+(std::vector<KeyInput> a, KeyInput k) {
  a.push_back(k);
  return a;
}

struct LineCase {
  const char* name;
  int col, row;                // where the entry starts
  std::vector<KeyInput> keys;  // ends with Enter
  std::string result;
  std::map<int, std::string> rows;  // rows after the entry, trailing blanks dropped
  // The cursor after Enter: column 1 of the row below the entry, or still row 25 if the line end
  // scrolled the screen.
  int endCol, endRow;
};

TEST_F(LineInputTest, EditsTheLineAndReturnsWhatWasTyped) {
  auto T = [](std::string_view s) { return LineInputTest::Text(s); };
  const std::string x126(126, 'x');
  // The limit counts characters held, not keys typed: with 127 typed the last is dropped,
  // Backspace leaves 125, "y" becomes the 126th and "z" is refused. An entry from column 75 has
  // six cells, 75 to 80, so "abcdefgh" leaves "gh" for the next row. On row 25 filling column 80
  // scrolls the entry up to row 24; the Backspaces must follow it there, and Enter then scrolls it
  // to row 23.
  const LineCase cases[] = {
      {"typed text is echoed and Enter moves to the next row",
       20,
       14,
       T("abc") + keys::Enter,
       "abc",
       {{14, Blanks(19) + "abc"}},
       1,
       15},
      {"Backspace removes the last character from line and screen",
       1,
       3,
       T("abc") + keys::Backspace + T("d") + keys::Enter,
       "abd",
       {{3, "abd"}},
       1,
       4},
      {"Backspace on an empty entry does nothing",
       1,
       3,
       std::vector<KeyInput>{keys::Backspace, keys::Backspace} + T("x") + keys::Enter,
       "x",
       {{3, "x"}},
       1,
       4},
      {"Esc removes everything typed so far",
       5,
       3,
       T("abc") + keys::Esc + T("xy") + keys::Enter,
       "xy",
       {{3, "    xy"}},
       1,
       4},
      {"Esc and Enter give an empty entry",
       5,
       3,
       T("abc") + keys::Esc + keys::Enter,
       "",
       {{3, ""}},
       1,
       4},
      {"Enter alone gives an empty entry",
       5,
       3,
       std::vector<KeyInput>{keys::Enter},
       "",
       {{3, ""}},
       1,
       4},
      {"keys without a character are ignored, scan code included",
       1,
       3,
       T("a") + keys::Up + keys::F(1) + keys::Alt('x') + T("b") + keys::Enter,
       "ab",
       {{3, "ab"}},
       1,
       4},
      {"control characters are not taken",
       1,
       3,
       T("a") + keys::Ctrl('a') + keys::Tab + T("b") + keys::Enter,
       "ab",
       {{3, "ab"}},
       1,
       4},
      {"code page 437 characters are taken as their bytes",
       1,
       3,
       T("\x82\xE1") + keys::Enter,
       "\x82\xE1",
       {{3, "éß"}},
       1,
       4},
      {"at most 126 characters are taken",
       1,
       3,
       T(std::string(130, 'x')) + keys::Enter,
       x126,
       {{3, std::string(80, 'x')}, {4, std::string(46, 'x')}},
       1,
       5},
      {"after Backspace at the limit one more character is taken",
       1,
       3,
       T(std::string(127, 'x')) + keys::Backspace + T("yz") + keys::Enter,
       std::string(125, 'x') + "y",
       {{3, std::string(80, 'x')}, {4, std::string(45, 'x') + "y"}},
       1,
       5},
      {"a long entry wraps to the next row",
       75,
       10,
       T("abcdefgh") + keys::Enter,
       "abcdefgh",
       {{10, Blanks(74) + "abcdef"}, {11, "gh"}},
       1,
       12},
      {"Backspace goes back across the wrap",
       75,
       10,
       T("abcdefg") + keys::Backspace + keys::Backspace + T("Z") + keys::Enter,
       "abcdeZ",
       {{10, Blanks(74) + "abcdeZ"}, {11, ""}},
       1,
       12},
      {"Enter on row 25 scrolls the screen",
       1,
       25,
       T("hi") + keys::Enter,
       "hi",
       {{24, "hi"}, {25, ""}},
       1,
       25},
      {"Backspace finds its cells after the entry scrolled the screen",
       75,
       25,
       T("abcdefgh") + keys::Backspace + keys::Backspace + keys::Backspace + T("Z") + keys::Enter,
       "abcdeZ",
       {{23, Blanks(74) + "abcdeZ"}, {24, ""}, {25, ""}},
       1,
       25},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh buffer and the explicit GotoXY keep one case's text and cursor position out of the
    // next.
    screen = VideoBuffer{};
    crt.GotoXY(c.col, c.row);
    Type(c.keys);
    EXPECT_EQ(crt.ReadLine(), c.result);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(Row(row), text) << "row " << row;
    EXPECT_EQ(crt.WhereX(), c.endCol);
    EXPECT_EQ(crt.WhereY(), c.endRow);
    // Refused and ignored keys must be consumed as well, or they would become the start of the
    // next case's entry.
    EXPECT_EQ(backend.pending(), 0u) << "keys left after Enter";
  }
}

TEST_F(LineInputTest, EchoUsesTheColourThenSet) {
  crt.TextBackground(1);
  crt.TextColor(15);
  crt.GotoXY(1, 1);
  Type(Text("abc"));
  backend.Push(keys::Backspace);
  // The keys before this line are only queued, so the whole entry is echoed in the colour set
  // here: background 1 and colour 12 give 0x1C.
  crt.TextColor(12);
  Type(Text("d"));
  backend.Push(keys::Enter);
  EXPECT_EQ(crt.ReadLine(), "abd");
  // Two hex digits stand for each cell, so eight cover the three typed cells and the untouched
  // fourth, still 07.
  EXPECT_EQ(screen.RowAttrs(0).substr(0, 8), "1C1C1C07");
}

TEST_F(LineInputTest, BackspaceBlanksInTheCurrentColour) {
  crt.TextBackground(1);
  crt.TextColor(15);
  Type(Text("ab"));
  backend.Push(keys::Backspace);
  backend.Push(keys::Enter);
  EXPECT_EQ(crt.ReadLine(), "a");
  // The cell where "b" stood holds a blank in 1 * 16 + 15 = 0x1F, not in the default 0x07.
  EXPECT_EQ(screen.at(1, 0), (Cell{' ', 0x1F}));
}

TEST_F(LineInputTest, EntryEndsOnEnterAndLeavesLaterKeys) {
  Type(Text("one") + keys::Enter + Text("two") + keys::Enter);
  EXPECT_EQ(crt.ReadLine(), "one");
  // The three letters of "two" and its Enter are still queued.
  EXPECT_EQ(backend.pending(), 4u);
  EXPECT_EQ(crt.ReadLine(), "two");
  EXPECT_EQ(Row(1), "one");
  EXPECT_EQ(Row(2), "two");
}

TEST_F(LineInputTest, PasswordShowsAnAsteriskForEachCharacter) {
  struct Case {
    const char* name;
    std::vector<KeyInput> keys;
    std::string result;
    std::string shown;
  };
  const Case cases[] = {
      {"each character is an asterisk", Text("secret") + keys::Enter, "secret", "******"},
      {"Backspace removes one asterisk", Text("abc") + keys::Backspace + Text("d") + keys::Enter,
       "abd", "***"},
      {"Esc removes all of them", Text("abc") + keys::Esc + Text("z") + keys::Enter, "z", "*"},
      {"blanks and signs are taken too", Text("a b!") + keys::Enter, "a b!", "****"},
      {"an empty entry shows nothing", std::vector<KeyInput>{keys::Enter}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen = VideoBuffer{};
    crt.GotoXY(15, 12);
    Type(c.keys);
    EXPECT_EQ(crt.ReadPassword(), c.result);
    // Index 11 is row 12. The 14 blanks before column 15 and the 66 cells from there on make the
    // full 80, so the comparison also catches any stray character or asterisk left behind.
    EXPECT_EQ(screen.RowText(11), Blanks(14) + c.shown + Blanks(66 - int(c.shown.size())));
    EXPECT_EQ(crt.WhereX(), 1);
    EXPECT_EQ(crt.WhereY(), 13);
  }
}

TEST_F(LineInputTest, PasswordTakesAtMost126Characters) {
  Type(Text(std::string(200, 'p')) + keys::Enter);
  EXPECT_EQ(crt.ReadPassword(), std::string(126, 'p'));
  // The asterisks wrap as typed text does, 80 + 46 = 126; the other 74 characters are read but
  // neither kept nor shown.
  EXPECT_EQ(Row(1), std::string(80, '*'));
  EXPECT_EQ(Row(2), std::string(46, '*'));
}

TEST_F(LineInputTest, EntryInsideAWindowWrapsAndScrollsThere) {
  screen.Fill(Cell{'.', 0x07});
  // The window is 56 columns by 16 rows, and GotoXY counts inside it: column 40, row 16 is screen
  // column 54, row 22. That leaves 17 cells up to column 70. The dots stay only outside the
  // window, so they show whether clearing or scrolling reached beyond it.
  crt.Window(15, 7, 70, 22);
  crt.ClrScr();
  crt.GotoXY(40, 16);  // last row of the window
  Type(Text(std::string(20, 'n')) + keys::Enter);
  EXPECT_EQ(crt.ReadLine(), std::string(20, 'n'));
  // The 17th character filled the row and scrolled the window, the line end scrolled it again.
  EXPECT_EQ(Row(20),
            std::string(14, '.') + Blanks(39) + std::string(17, 'n') + std::string(10, '.'));
  EXPECT_EQ(Row(21), std::string(14, '.') + "nnn" + Blanks(53) + std::string(10, '.'));
  EXPECT_EQ(Row(22), std::string(14, '.') + Blanks(56) + std::string(10, '.'));
  // The row just below the window must keep its dots although the window scrolled twice.
  EXPECT_EQ(Row(23), std::string(80, '.'));
  EXPECT_EQ(crt.WhereY(), 16);
  EXPECT_EQ(crt.WhereX(), 1);
}

TEST_F(LineInputTest, ReadingPastTheScriptFailsInsteadOfWaiting) {
  Type(Text("ab"));
  // There is no Enter, so the request after "b" finds the script empty; the exception ends the
  // call where a real keyboard would wait.
  EXPECT_THROW(crt.ReadLine(), ScriptExhausted);
}

TEST_F(LineInputTest, ScreenIsFlushedBeforeEachKeyIsAwaited) {
  Type(Text("ab") + keys::Enter);
  const int before = backend.flushes();
  crt.ReadLine();
  // Three keys are awaited, "a", "b" and Enter, so at least three flushes are due; more are
  // allowed.
  EXPECT_GE(backend.flushes() - before, 3);
}

}  // namespace
}  // namespace wex
