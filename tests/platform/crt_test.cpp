// The Crt's cursor, writing, wrapping, scrolling, output window and colours.
#include "platform/screen/crt.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/platform/screen_fixture.h"

namespace wex {
namespace {

using testing::Blanks;

class CrtTest : public testing::ScreenFixture {};

// Only the rows listed in a case are compared. Leaving out bells means that none may sound.
struct WriteCase {
  const char* name;
  int col, row;  // where the cursor is put first
  std::string text;
  bool lineEnd;                     // WriteLn instead of Write
  std::map<int, std::string> rows;  // expected rows (1-based), trailing blanks dropped
  int endCol, endRow;
  int bells = 0;
};

TEST_F(CrtTest, WritesWrapAndMoveTheCursorOnTheWholeScreen) {
  // Wrapping happens as soon as the last column is written, not at the next character. Ten digits
  // from column 71 fill columns 71 to 80 and put the cursor at column 1 of row 2, so a line end
  // after them goes on to row 3. A lone line feed changes only the row: after "ab" the cursor is
  // in column 3, so "cd" lands in columns 3 and 4 of the next row.
  const WriteCase cases[] = {
      {"text runs past column 80 and wraps to the next row",
       75,
       3,
       "ABCDEFGH",
       false,
       {{3, Blanks(74) + "ABCDEF"}, {4, "GH"}},
       3,
       4},
      {"writing into column 80 moves the cursor on at once",
       71,
       1,
       "0123456789",
       false,
       {{1, Blanks(70) + "0123456789"}, {2, ""}},
       1,
       2},
      {"a line end after a full row leaves an empty row",
       71,
       1,
       "0123456789",
       true,
       {{1, Blanks(70) + "0123456789"}, {2, ""}, {3, ""}},
       1,
       3},
      {"a line end goes to column 1 of the next row", 5, 2, "ab", true, {{2, "    ab"}}, 1, 3},
      {"carriage return goes back to column 1 of the row",
       1,
       1,
       "abc\rX",
       false,
       {{1, "Xbc"}},
       2,
       1},
      {"line feed keeps the column", 1, 1, "ab\ncd", false, {{1, "ab"}, {2, "  cd"}}, 5, 2},
      {"backspace moves left without erasing", 1, 1, "abc\b\bX", false, {{1, "aXc"}}, 3, 1},
      {"backspace stops at column 1", 1, 1, "\bX", false, {{1, "X"}}, 2, 1},
      {"character 7 sounds the bell and draws nothing", 1, 1, "a\ab", false, {{1, "ab"}}, 3, 1, 1},
      {"code page 437 bytes are drawn as their glyphs",
       1,
       5,
       "\xC9\xCD\xBB \xAF\xAE",
       false,
       {{5, "╔═╗ »«"}},
       7,
       5},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a fresh buffer, so text from the case before cannot satisfy or spoil its
    // rows. The bell counter is not reset, which is why only its increase is compared.
    screen = VideoBuffer{};
    const int bellsBefore = backend.bells();
    crt.GotoXY(c.col, c.row);
    if (c.lineEnd)
      crt.WriteLn(c.text);
    else
      crt.Write(c.text);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(Row(row), text) << "row " << row;
    EXPECT_EQ(crt.WhereX(), c.endCol);
    EXPECT_EQ(crt.WhereY(), c.endRow);
    EXPECT_EQ(backend.bells() - bellsBefore, c.bells);
  }
}

// The screen's cursor counts from 0 and the Crt from 1, so column 10, row 4 is stored as 9, 3.
TEST_F(CrtTest, HardwareCursorFollowsTheCrtCursor) {
  crt.GotoXY(10, 4);
  EXPECT_EQ(screen.cursor().x, 9);
  EXPECT_EQ(screen.cursor().y, 3);
  crt.Write("abc");
  EXPECT_EQ(screen.cursor().x, 12);
  // Moving the hardware cursor moves the writing position too.
  screen.cursor().x = 0;
  // After a direct change to the buffer's cursor, WhereX, WhereY and Write must all follow it, so
  // the Crt may not rely on a position of its own.
  screen.cursor().y = 6;
  EXPECT_EQ(crt.WhereX(), 1);
  EXPECT_EQ(crt.WhereY(), 7);
  crt.Write("Z");
  EXPECT_EQ(Row(7), "Z");
}

TEST_F(CrtTest, GotoXYOutsideTheScreenIsIgnored) {
  crt.GotoXY(5, 5);
  // One bad coordinate drops the whole call: for 0, 3 the row is valid, yet the cursor stays on
  // row 5.
  for (auto [col, row] : {std::pair{0, 3}, {81, 3}, {3, 0}, {3, 26}}) {
    crt.GotoXY(col, row);
    EXPECT_EQ(crt.WhereX(), 5) << col << "," << row;
    EXPECT_EQ(crt.WhereY(), 5) << col << "," << row;
  }
  crt.GotoXY(80, 25);
  EXPECT_EQ(crt.WhereX(), 80);
  EXPECT_EQ(crt.WhereY(), 25);
}

struct ScrollCase {
  const char* name;
  int col, row;
  std::string text;
  bool lineEnd;
  std::map<int, std::string> rows;
  int endCol, endRow;
};

TEST_F(CrtTest, MovingOnFromRow25ScrollsTheScreen) {
  // Labels r01 to r25 show how far the rows moved: one scroll puts r02 on row 1 and r25 on row 24.
  // Writing "abcde" from column 78 places "abc" in columns 78 to 80, scrolls once, and continues
  // with "de" on row 25. The bottom right cell cannot be filled without a scroll, so the X ends up
  // on row 24.
  const ScrollCase cases[] = {
      {"a line end on row 25 scrolls up by one row",
       1,
       25,
       "last",
       true,
       {{1, "r02"}, {23, "r24"}, {24, "last"}, {25, ""}},
       1,
       25},
      {"writing into the bottom right cell scrolls at once",
       80,
       25,
       "X",
       false,
       {{1, "r02"}, {24, "r25" + Blanks(76) + "X"}, {25, ""}},
       1,
       25},
      {"text wrapping from row 25 scrolls and continues on row 25",
       78,
       25,
       "abcde",
       false,
       {{1, "r02"}, {24, "r25" + Blanks(74) + "abc"}, {25, "de"}},
       3,
       25},
      {"a line feed on row 25 scrolls and keeps the column",
       4,
       25,
       "\nx",
       false,
       {{1, "r02"}, {24, "r25"}, {25, "   x"}},
       5,
       25},
      {"a line end on row 24 does not scroll",
       1,
       24,
       "",
       true,
       {{1, "r01"}, {24, "r24"}, {25, "r25"}},
       1,
       25},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    screen = VideoBuffer{};
    // Labelling comes before GotoXY, so the case starts from its own position whatever the
    // labelling does to the cursor.
    LabelRows();
    crt.TextBackground(1);
    crt.TextColor(14);
    crt.GotoXY(c.col, c.row);
    if (c.lineEnd)
      crt.WriteLn(c.text);
    else
      crt.Write(c.text);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(Row(row), text) << "row " << row;
    EXPECT_EQ(crt.WhereX(), c.endCol);
    EXPECT_EQ(crt.WhereY(), c.endRow);
  }
}

TEST_F(CrtTest, ScrolledInRowIsBlankInTheCurrentAttribute) {
  LabelRows();
  // The colours change only after the rows are labelled, so old rows and the new one can be told
  // apart by attribute.
  crt.TextBackground(1);
  crt.TextColor(14);
  crt.GotoXY(1, 25);
  crt.WriteLn();
  std::string yellowOnBlue;
  for (int i = 0; i < 80; ++i) yellowOnBlue += "1E";
  // RowAttrs counts rows from 0 and gives two hex digits per cell. Background 1 and text colour 14
  // make 1E, repeated for 80 cells.
  EXPECT_EQ(screen.RowAttrs(24), yellowOnBlue);
  EXPECT_EQ(Row(25), "");
  // The rows that moved keep their own attribute.
  EXPECT_EQ(AttrAt(1, 24), 0x07);
}

class CrtWindowTest : public testing::ScreenFixture {
 protected:
  // The screen full of dots, then the output window of the text edition's viewer screen,
  // cleared yellow on blue.
  void SetUp() override {
    // The dots in 0x07 mark every cell first, so a write that leaves the window shows up either in
    // the character or in the attribute.
    screen.Fill(Cell{'.', 0x07});
    crt.Window(15, 7, 70, 22);
    crt.TextBackground(1);
    crt.TextColor(14);
    crt.ClrScr();
  }
  // Builds a full row of 80: 14 dots, the window's 56 columns padded with blanks, and 10 dots.
  // Text longer than 56 characters would be cut by the resize.
  static std::string DottedRow(const std::string& inside) {
    std::string row = std::string(14, '.') + inside;
    row.resize(70, ' ');
    return row + std::string(10, '.');
  }
  // Everything outside the window must still be dots.
  void ExpectOutsideUntouched() const {
    for (int y = 0; y < VideoBuffer::kRows; ++y)
      for (int x = 0; x < VideoBuffer::kColumns; ++x) {
        // These are the window's corners 15, 7 and 70, 22 counted from 0.
        const bool inside = x >= 14 && x <= 69 && y >= 6 && y <= 21;
        if (inside) continue;
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // a failure.
        ASSERT_EQ(screen.at(x, y), (Cell{'.', 0x07})) << "column " << x + 1 << ", row " << y + 1;
      }
  }
};

TEST_F(CrtWindowTest, ClrScrClearsOnlyTheWindowAndHomesTheCursor) {
  EXPECT_EQ(Row(6), std::string(80, '.'));
  EXPECT_EQ(Row(7), DottedRow(""));
  EXPECT_EQ(Row(22), DottedRow(""));
  EXPECT_EQ(Row(23), std::string(80, '.'));
  // Columns 14 and 71 lie just outside the window and 15 and 70 just inside, so an edge that is
  // off by one is caught on either side.
  EXPECT_EQ(AttrAt(14, 7), 0x07);
  EXPECT_EQ(AttrAt(15, 7), 0x1E);
  EXPECT_EQ(AttrAt(70, 22), 0x1E);
  EXPECT_EQ(AttrAt(71, 22), 0x07);
  EXPECT_EQ(crt.WhereX(), 1);
  EXPECT_EQ(crt.WhereY(), 1);
  EXPECT_EQ(screen.cursor().x, 14);
  EXPECT_EQ(screen.cursor().y, 6);
  ExpectOutsideUntouched();
}

TEST_F(CrtWindowTest, PositionsCountFromTheWindowsCorner) {
  // Column 3, row 2 of the window is column 17, row 8 of the screen, which the cursor stores as
  // 16, 7.
  crt.GotoXY(3, 2);
  EXPECT_EQ(screen.cursor().x, 16);
  EXPECT_EQ(screen.cursor().y, 7);
  EXPECT_EQ(crt.WhereX(), 3);
  EXPECT_EQ(crt.WhereY(), 2);
  // Outside the window: ignored.
  for (auto [col, row] : {std::pair{57, 1}, {1, 17}, {0, 1}, {1, 0}}) {
    crt.GotoXY(col, row);
    EXPECT_EQ(crt.WhereX(), 3) << col << "," << row;
    EXPECT_EQ(crt.WhereY(), 2) << col << "," << row;
  }
  // The window is 56 columns by 16 rows, so this is its last valid position. Column 57 or row 17
  // is refused even though the screen itself goes on.
  crt.GotoXY(56, 16);
  EXPECT_EQ(screen.cursor().x, 69);
  EXPECT_EQ(screen.cursor().y, 21);
}

TEST_F(CrtWindowTest, TextWrapsAtTheWindowsRightEdge) {
  // Columns 50 to 56 take the seven letters A to G, and H to J continue at the window's first
  // column, not the screen's.
  crt.GotoXY(50, 1);
  crt.Write("ABCDEFGHIJ");
  EXPECT_EQ(Row(7), DottedRow(Blanks(49) + "ABCDEFG"));
  EXPECT_EQ(Row(8), DottedRow("HIJ"));
  EXPECT_EQ(crt.WhereX(), 4);
  EXPECT_EQ(crt.WhereY(), 2);
  // A line of exactly the window's width leaves an empty row before the next line.
  crt.GotoXY(1, 4);
  crt.WriteLn(std::string(56, '='));
  crt.Write("next");
  EXPECT_EQ(Row(10), DottedRow(std::string(56, '=')));
  EXPECT_EQ(Row(11), DottedRow(""));
  EXPECT_EQ(Row(12), DottedRow("next"));
  ExpectOutsideUntouched();
}

TEST_F(CrtWindowTest, LineEndOnTheLastRowScrollsOnlyTheWindow) {
  for (int i = 1; i <= 16; ++i) {
    crt.Write("w" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    // The sixteenth row gets no line end, because that would scroll w01 away before it is checked.
    if (i < 16) crt.WriteLn();
  }
  EXPECT_EQ(Row(7), DottedRow("w01"));
  EXPECT_EQ(Row(22), DottedRow("w16"));
  crt.WriteLn();
  crt.Write("w17");
  EXPECT_EQ(Row(7), DottedRow("w02"));
  EXPECT_EQ(Row(21), DottedRow("w16"));
  EXPECT_EQ(Row(22), DottedRow("w17"));
  // The row that scrolled in must have the current colours up to the window's right edge.
  EXPECT_EQ(AttrAt(70, 22), 0x1E);
  EXPECT_EQ(crt.WhereY(), 16);
  ExpectOutsideUntouched();
  // Wrapping from the window's bottom right cell scrolls the window too.
  crt.GotoXY(56, 16);
  // The last row holds w17, so the mark follows after 52 blanks: 3 + 52 + 1 = 56 columns. The
  // cursor stays on row 16 because the text moved up instead.
  crt.Write("!");
  EXPECT_EQ(Row(21), DottedRow("w17" + Blanks(52) + "!"));
  EXPECT_EQ(Row(22), DottedRow(""));
  EXPECT_EQ(crt.WhereX(), 1);
  EXPECT_EQ(crt.WhereY(), 16);
  ExpectOutsideUntouched();
}

TEST_F(CrtWindowTest, ResetWindowGivesTheWholeScreenBack) {
  // The cursor was at the window's corner, screen position 15, 7. Reading 1, 1 afterwards
  // therefore shows that the reset also moves it to the top left of the screen.
  crt.ResetWindow();
  EXPECT_EQ(crt.WhereX(), 1);
  EXPECT_EQ(crt.WhereY(), 1);
  EXPECT_EQ(crt.WindowRight(), 80);
  EXPECT_EQ(crt.WindowBottom(), 25);
  crt.GotoXY(78, 2);
  // Three letters fit in columns 78 to 80 and the fourth wraps to column 1 of row 3, both of them
  // outside the old window.
  crt.Write("abcd");
  EXPECT_EQ(Row(2), std::string(77, '.') + "abc");
  EXPECT_EQ(Row(3), "d" + std::string(79, '.'));
}

TEST_F(CrtWindowTest, InvalidWindowIsIgnored) {
  // The cases are a left edge of 0, a right edge past 80, a bottom edge past 25, and right or
  // bottom edges before the left or top. Each must leave all four old edges as they were.
  for (auto [x1, y1, x2, y2] :
       {std::tuple{0, 1, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26}, {10, 1, 9, 10}, {1, 10, 10, 9}}) {
    crt.Window(x1, y1, x2, y2);
    EXPECT_EQ(crt.WindowLeft(), 15);
    EXPECT_EQ(crt.WindowTop(), 7);
    EXPECT_EQ(crt.WindowRight(), 70);
    EXPECT_EQ(crt.WindowBottom(), 22);
  }
}

TEST_F(CrtWindowTest, ClrEolBlanksToTheWindowsEdge) {
  crt.Write(std::string(56, 'x'));  // row 1 full, cursor on row 2
  crt.GotoXY(10, 1);
  // Only the background changes, so the text colour stays 14 and the blanked cells get 0x4E.
  crt.TextBackground(4);
  crt.ClrEol();
  // Window column 10 is screen column 24. The nine cells before it, up to column 23, keep their
  // text and their 0x1E, and the cursor does not move.
  EXPECT_EQ(Row(7), DottedRow(std::string(9, 'x')));
  EXPECT_EQ(AttrAt(24, 7), 0x4E);
  EXPECT_EQ(AttrAt(70, 7), 0x4E);
  EXPECT_EQ(AttrAt(23, 7), 0x1E);
  EXPECT_EQ(crt.WhereX(), 10);
  ExpectOutsideUntouched();
}

// The lambdas capture nothing, so they convert to the plain function pointer in apply.
struct ColourCase {
  const char* name;
  void (*apply)(Crt&);
  uint8_t attr;
};

TEST_F(CrtTest, TextColorAndTextBackgroundMakeTheAttribute) {
  // The attribute is text colour + 16 x background, plus 128 for blinking. Yellow blinking on blue
  // is 14 + 16 + 128 = 158, or 0x9E. TextColor sets the colour and the blink bit together, while
  // TextBackground touches neither: 12 + 128 and then background 4 give 0xCC. Background 9 is
  // reduced to 1, so it cannot spill into the blink bit.
  const ColourCase cases[] = {
      {"start value light grey on black", [](Crt&) {}, 0x07},
      {"yellow on blue",
       [](Crt& c) {
         c.TextBackground(1);
         c.TextColor(14);
       },
       0x1E},
      {"128 added makes it blink",
       [](Crt& c) {
         c.TextBackground(1);
         c.TextColor(14 + 128);
       },
       0x9E},
      {"a colour without 128 ends the blinking",
       [](Crt& c) {
         c.TextBackground(1);
         c.TextColor(14 + 128);
         c.TextColor(15);
       },
       0x1F},
      {"the background keeps foreground and blink",
       [](Crt& c) {
         c.TextColor(12 + 128);
         c.TextBackground(4);
       },
       0xCC},
      {"a background above 7 is taken modulo 8",
       [](Crt& c) {
         c.TextColor(3);
         c.TextBackground(9);
       },
       0x13},
      {"the foreground keeps the background",
       [](Crt& c) {
         c.SetTextAttr(0x70);
         c.TextColor(1);
       },
       0x71},
      {"black on black",
       [](Crt& c) {
         c.TextColor(0);
         c.TextBackground(0);
       },
       0x00},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each setter changes only its own part of the attribute, so without this reset a case would
    // inherit colours from the one before.
    crt.SetTextAttr(0x07);
    c.apply(crt);
    EXPECT_EQ(crt.TextAttr(), c.attr);
  }
}

TEST_F(CrtTest, WrittenCellsCarryTheAttributeThenSet) {
  crt.TextBackground(1);
  crt.TextColor(3);
  crt.Write("ab");
  crt.TextColor(12);
  crt.Write("c");
  crt.TextColor(14 + 128);
  crt.Write("d");
  // Two hex digits stand for one cell: a and b in 13, c in 1C, d in 9E. Later colour changes do
  // not touch cells already written.
  EXPECT_EQ(screen.RowAttrs(0).substr(0, 8), "13131C9E");
  EXPECT_EQ(Row(1), "abcd");
}

TEST_F(CrtTest, ClrScrFillsTheScreenInTheCurrentColoursAndHomesTheCursor) {
  LabelRows();
  // Starting away from the corner makes the move to column 1, row 1 visible.
  crt.GotoXY(40, 12);
  crt.TextBackground(1);
  crt.TextColor(14);
  crt.ClrScr();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row), "") << row;
    // Stopping at the first wrong cell keeps a failure from being reported up to 2000 times.
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(AttrAt(col, row), 0x1E) << col << "," << row;
  }
  EXPECT_EQ(crt.WhereX(), 1);
  EXPECT_EQ(crt.WhereY(), 1);
}

}  // namespace
}  // namespace wex
