/*
 * Checks the input line through its public fields and through the cells it paints. Build puts a
 * line and a button into a dialog, sets the text and focuses the line, so a test starts with
 * everything selected and the cursor at 0. Keys and mouse events then go through the fixture's
 * event loop. Expected columns follow from one layout rule: the first and last of the 12 cells are
 * kept for the scroll arrows, so character i is painted at screen column 3 + i - FirstPos.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/input_line.h"

namespace wex::test {
namespace {

// Text 0x1F, selection 0x2F, arrows 0x1A.
const Legend kLineColours = {{'t', 0x1F}, {'S', 0x2F}, {'a', 0x1A}};

class InputLineTest : public ControlsTest {
 public:
  // A dialog at screen (0, 1) with a 12-cell input line at dialog (2, 2) (screen (2, 3)) and
  // a button, so that the focus can leave the line.
  void Build(const std::string& text, int maxLen = 40) {
    dialog = NewDialog(TRect(0, 0, 30, 8));
    line = new TInputLine(TRect(2, 2, 14, 3), maxLen);
    dialog->Insert(line);
    button = new TButton(TRect(2, 4, 12, 6), "O~K~", cmOK, bfNormal);
    dialog->Insert(button);
    // The text has to be in place before the line gets the focus, because gaining the focus
    // selects what is there.
    line->Data = text;
    line->Focus();
  }
  // The rectangle repeats the position set in Build, moved one row down by the desktop; the two
  // must be changed together.
  Rows LineText() const { return TextRows(screen, TRect(2, 3, 14, 4)); }
  Rows LineAttrs() const { return AttrRows(screen, TRect(2, 3, 14, 4), kLineColours); }

  TDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  TButton* button = nullptr;
};

// With 26 letters and room for 10, this text can be scrolled in both directions.
const char* const kAlphabet = "abcdefghijklmnopqrstuvwxyz";

TEST_F(InputLineTest, FocusSelectsAllWithTheCursorAtZero) {
  Build("hello");
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 5);
  EXPECT_EQ(line->CurPos, 0);
  EXPECT_EQ(line->FirstPos, 0);
  EXPECT_EQ(LineText(), (Rows{" hello      "}));
  // Cell 0 is the empty arrow cell, cells 1 to 5 hold the selected "hello", and the remaining six
  // are plain.
  EXPECT_EQ(LineAttrs(), (Rows{"tSSSSStttttt"})) << Show(LineAttrs());
  EXPECT_EQ(screen.cursor(), (Cursor{3, 3, true, false}));
  // Losing the focus clears the selection and puts the cursor back to 0.
  Key(keys::End);
  // End has moved the cursor to 5, so the 0 expected below shows that losing the focus resets it.
  button->Focus();
  EXPECT_EQ(line->SelStart, line->SelEnd);
  EXPECT_EQ(line->CurPos, 0);
  EXPECT_EQ(LineAttrs(), (Rows{"tttttttttttt"}));
  // Typing after the focus came back replaces the whole text.
  line->Focus();
  Text("X");
  EXPECT_EQ(line->Data, "X");
}

TEST_F(InputLineTest, ScrolledBothWaysWithASelection) {
  Build(kAlphabet);
  Key(keys::Home);
  // At position 14 the view has scrolled to 14 - 10 = 4. The three Shift+Left steps then bring the
  // cursor to 11, which is still in view, so FirstPos stays 4 and the selection runs from 11 to
  // 14.
  for (int i = 0; i < 14; ++i) Key(keys::Right);
  for (int i = 0; i < 3; ++i) Key(keys::Shifted(keys::Left));
  EXPECT_EQ(line->FirstPos, 4);
  EXPECT_EQ(line->CurPos, 11);
  EXPECT_EQ(line->SelStart, 11);
  EXPECT_EQ(line->SelEnd, 14);
  // ◄ and ►: text hidden on both sides; "lmn" selected; the cursor on the "l".
  EXPECT_EQ(LineText(), (Rows{"◄efghijklmn►"}));
  EXPECT_EQ(LineAttrs(), (Rows{"atttttttSSSa"})) << Show(LineAttrs());
  EXPECT_EQ(screen.cursor(), (Cursor{2 + 8, 3, true, false}));

  // Scrolled to the end: only ◄.
  Key(keys::End);
  // The cursor is at 26, so the view starts at 26 - 10 = 16, the "q". Nothing is hidden to the
  // right, and the last cell is left blank for the cursor.
  EXPECT_EQ(LineText(), (Rows{"◄qrstuvwxyz "}));
  EXPECT_EQ(LineAttrs(), (Rows{"attttttttttt"})) << Show(LineAttrs());
  EXPECT_EQ(screen.cursor().x, 2 + 11);

  // Without the focus the line shows its start, with ► but never ◄.
  button->Focus();
  // The view is back at position 0, so nothing is hidden on the left, while 16 letters remain
  // beyond the "j".
  EXPECT_EQ(LineText(), (Rows{" abcdefghij►"}));
  EXPECT_EQ(LineAttrs(), (Rows{"ttttttttttta"})) << Show(LineAttrs());
}

// One row of the editing table. Where selStart equals selEnd nothing is selected, and both then
// equal the cursor position.
struct EditCase {
  const char* name;
  const char* text;    // before; the line is focused (all selected, cursor at 0)
  int maxLen;
  std::vector<KeyInput> keys;
  const char* result;
  int curPos;
  int selStart;
  int selEnd;
};

TEST_F(InputLineTest, EditingKeys) {
  using namespace keys;
  // The selection present at the start explains several rows. Backspace at 0 only drops it, while
  // Del removes the selected text. Overwrite mode replaces one character of it, so "abc" becomes
  // "Xbc". Shift+Right moves the end where the cursor is, leaving 1 to 4 selected. With maxLen 4,
  // "abcd" still accepts an "x" over its selected "d", because the selected text makes room for
  // it.
  const EditCase cases[] = {
      {"typing replaces the selected text", "old", 40, {Char('n'), Char('e'), Char('w')}, "new", 3, 3, 3},
      {"End keeps the text", "abc", 40, {End}, "abc", 3, 3, 3},
      {"insert in the middle", "abc", 40, {Right, Char('X')}, "aXbc", 2, 2, 2},
      {"Home", "abc", 40, {End, Home}, "abc", 0, 0, 0},
      {"Left stops at 0", "abc", 40, {Left, Left}, "abc", 0, 0, 0},
      {"Right stops at the end", "ab", 40, {Right, Right, Right}, "ab", 2, 2, 2},
      {"Backspace deletes left", "abc", 40, {End, Backspace}, "ab", 2, 2, 2},
      {"Backspace at 0 does nothing", "abc", 40, {Backspace}, "abc", 0, 0, 0},
      {"Del deletes the selection", "abcdef", 40, {Del}, "", 0, 0, 0},
      {"Del deletes under the cursor", "abc", 40, {Home, Del}, "bc", 0, 0, 0},
      {"Del at the end does nothing", "abc", 40, {End, Del}, "abc", 3, 3, 3},
      {"Ctrl+Y clears the line", "abcdef", 40, {End, Ctrl('y')}, "", 0, 0, 0},
      {"Ins switches to overwrite", "abc", 40, {Home, Ins, Char('X'), Char('Y')}, "XYc", 2, 2, 2},
      {"overwrite at the end appends", "ab", 40, {End, Ins, Char('c')}, "abc", 3, 3, 3},
      {"overwrite keeps the rest of a selection", "abc", 40, {Ins, Char('X')}, "Xbc", 1, 1, 1},
      {"Ins twice is insert again", "abc", 40, {Home, Ins, Ins, Char('X')}, "Xabc", 1, 1, 1},
      {"the maximum length", "abc", 4, {End, Char('d'), Char('e')}, "abcd", 4, 4, 4},
      {"typing over a selection of a full line", "abcd", 4, {End, Shifted(Left), Char('x')}, "abcx", 4, 4, 4},
      {"Shift+Left selects from the cursor", "abcd", 40, {End, Shifted(Left), Shifted(Left)}, "abcd", 2, 2, 4},
      {"Shift+Home selects to the start", "abcd", 40, {End, Left, Shifted(Home)}, "abcd", 0, 0, 3},
      {"Shift+End from the middle", "abcd", 40, {Home, Right, Shifted(End)}, "abcd", 4, 1, 4},
      {"Shift+Right then back shrinks", "abcd", 40, {Home, Shifted(Right), Shifted(Right), Shifted(Left)}, "abcd", 1, 0, 1},
      {"a plain move collapses the selection", "abcd", 40, {Home, Shifted(Right), Shifted(Right), Right}, "abcd", 3, 3, 3},
      {"typing over a Shift selection", "abcd", 40, {Home, Right, Shifted(Right), Shifted(Right), Char('Z')}, "aZd", 2, 2, 2},
      {"Shift+Right right after the focus", "abcd", 40, {Shifted(Right)}, "abcd", 1, 1, 4},
      {"WordStar ^D and ^S", "abc", 40, {Ctrl('d'), Ctrl('d'), Ctrl('s'), Char('-')}, "a-bc", 2, 2, 2},
      {"WordStar ^F and ^A", "abc", 40, {Ctrl('f'), Char('!'), Ctrl('a'), Char('?')}, "?abc!", 1, 1, 1},
      {"WordStar ^G deletes", "abc", 40, {Home, Ctrl('g')}, "bc", 0, 0, 0},
      {"WordStar ^H is Backspace", "abc", 40, {End, Ctrl('h')}, "ab", 2, 2, 2},
      {"WordStar ^V is Ins", "abc", 40, {Home, Ctrl('v'), Char('Z')}, "Zbc", 1, 1, 1},
      {"CP437 characters are typed", "", 40, {Char(0x82), Char(0xE1)}, "\x82\xE1", 2, 2, 2},
  };
  for (const EditCase& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build(c.text, c.maxLen);
    // Key pumps after every key, so each one is fully handled before the next is queued.
    for (KeyInput k : c.keys) Key(k);
    EXPECT_EQ(line->Data, c.result) << c.name;
    EXPECT_EQ(line->CurPos, c.curPos) << c.name;
    EXPECT_EQ(line->SelStart, c.selStart) << c.name;
    EXPECT_EQ(line->SelEnd, c.selEnd) << c.name;
  }
}

TEST_F(InputLineTest, OverwriteModeShowsTheBlockCursor) {
  Build("abc");
  EXPECT_FALSE(screen.cursor().block);
  Key(keys::Ins);
  // The cursor shape shows the typing mode: block for overwrite, and not block again after the
  // second Ins.
  EXPECT_TRUE(screen.cursor().block);
  Key(keys::Ins);
  EXPECT_FALSE(screen.cursor().block);
}

TEST_F(InputLineTest, KeysLeftToOtherViews) {
  Build("abc");
  // A view after the line in the dialog that notes the keys the line passed on.
  struct KeyListener : TView {
    // Post-processing gives this view the key events that the focused line left unhandled.
    KeyListener() : TView(TRect(28, 6, 29, 7)) { Options |= ofPostProcess; }
    void HandleEvent(TEvent& e) override {
      // An event that another view has consumed is no longer evKeyDown, so it is not noted.
      if (e.What == evKeyDown) seen.push_back(e.KeyDown.KeyCode);
    }
    std::vector<uint16_t> seen;
  };
  auto* listener = new KeyListener;
  dialog->Insert(listener);
  line->Focus();
  Keys({keys::Up, keys::Down, keys::PgUp, keys::F(2), keys::Ctrl('e'), keys::Char('x')});
  // Enter, Esc and Tab are taken by the dialog; the others reach the post-process view.
  const std::vector<uint16_t> expected = {keys::Up.code(), keys::Down.code(), keys::PgUp.code(), keys::F(2).code(),
                                          keys::Ctrl('e').code()};
  // The "x" is absent because the line consumed it. It also replaced the whole "abc", since none
  // of the keys before it had touched the selection.
  EXPECT_EQ(listener->seen, expected);
  EXPECT_EQ(line->Data, "x");
  Key(keys::Tab);
  EXPECT_TRUE(button->GetState(sfFocused));
}

TEST_F(InputLineTest, Mouse) {
  Build("abcdefgh");
  // The line is focused with everything selected; a click puts the cursor under the mouse.
  Click(TPoint{2 + 4, 3});
  // The click is on cell 4 of the line; less the arrow cell, that is position 3.
  EXPECT_EQ(line->CurPos, 3);
  EXPECT_EQ(line->SelStart, line->SelEnd);
  // A drag selects.
  backend.PushMouse(InputKind::MouseDown, 2 + 2, 3, kLeftButton);
  // The move and the release are queued together with the press, so they are there if the line
  // follows the mouse while handling it. Cells 2 and 5 are positions 1 and 4, which selects "bcd".
  backend.PushMouse(InputKind::MouseMove, 2 + 5, 3, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 2 + 5, 3, 0);
  Pump();
  EXPECT_EQ(line->SelStart, 1);
  EXPECT_EQ(line->SelEnd, 4);
  EXPECT_EQ(line->CurPos, 4);
  // A double click selects all.
  Click(TPoint{2 + 3, 3}, true);
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 8);
  // The first click on an unfocused line only focuses it (and so selects all).
  button->Focus();
  Click(TPoint{2 + 4, 3});
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_EQ(line->SelEnd, 8);
  // The same click gave position 3 on the focused line; here it is used up by the change of focus.
  EXPECT_EQ(line->CurPos, 0);
}

TEST_F(InputLineTest, ClickOnTheArrowsScrolls) {
  Build(kAlphabet);
  // The arrow cell scrolls the view by one character instead of placing the cursor. The ◄ clicked
  // further down exists only because these clicks hid text on the left.
  Click(TPoint{2 + 11, 3});  // ►
  EXPECT_EQ(line->FirstPos, 1);
  Click(TPoint{2 + 11, 3});
  EXPECT_EQ(line->FirstPos, 2);
  Click(TPoint{2, 3});  // ◄
  EXPECT_EQ(line->FirstPos, 1);
  // With FirstPos 1, the ten text cells run from "b" to "k", and text is hidden on both sides.
  EXPECT_EQ(LineText(), (Rows{"◄bcdefghijk►"}));
}

TEST_F(InputLineTest, AButtonHeldOnAnArrowKeepsScrolling) {
  Build(kAlphabet);
  backend.PushMouse(InputKind::MouseDown, 2 + 11, 3, kLeftButton);  // ►
  backend.PushPause(610);  // repeats at 400, 450, 500, 550, 600
  backend.PushMouse(InputKind::MouseUp, 2 + 11, 3, 0);
  Pump();
  // One step for the press and five for the repeats give 6.
  EXPECT_EQ(line->FirstPos, 6);
  backend.PushMouse(InputKind::MouseDown, 2, 3, kLeftButton);  // ◄
  backend.PushPause(460);
  backend.PushMouse(InputKind::MouseUp, 2, 3, 0);
  Pump();
  // A pause of 460 covers the repeats at 400 and 450, so with the press the view goes back three
  // steps, from 6 to 3.
  EXPECT_EQ(line->FirstPos, 3);
}

TEST_F(InputLineTest, Data) {
  Build("", 5);
  // The record holds the maximum length plus a terminating zero, here 5 + 1.
  EXPECT_EQ(line->DataSize(), 6u);
  const char in[6] = "hello";
  line->SetData(in);
  EXPECT_EQ(line->Data, "hello");
  EXPECT_EQ(line->SelEnd, 5);
  char out[6];
  // Filled with a visible character, so that any byte GetData leaves unwritten shows up in the
  // comparison.
  std::memset(out, 'x', sizeof out);
  line->Data = "hi";
  line->GetData(out);
  // Both strings are built with an explicit length of 6, so the comparison goes past the first
  // zero and covers the padding after "hi".
  EXPECT_EQ(std::string(out, 6), std::string("hi\0\0\0\0", 6));
}

}  // namespace
}  // namespace wex::test
