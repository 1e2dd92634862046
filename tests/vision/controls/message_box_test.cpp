/*
 * Runs message boxes on a scripted input queue and checks their drawing, button positions, results
 * and effect on the window below. A box call returns only once the box is closed, so keys and
 * clicks are queued before the call, and a queued action looks at the screen while the box is
 * still up. The drawing test compares that copy with a whole screen composed by Expected,
 * characters and colours apart. Tests that loop over boxes rebuild the application or remove their
 * dialog on each pass, so that nothing carries over.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "vision/controls/input_line.h"
#include "vision/controls/message_box.h"

namespace wex::test {
namespace {

// Desktop 0x71, menu bar and status line 0x70 (also static text and button shadows), the
// status line's shortcut 0x74, dialog frame and inside 0x7F, close icon 0x7A, window
// shadow 0x08, focused button 0x2F, other buttons 0x20, button shortcut 0x2E.
const Legend kScreenColours = {{'d', 0x71}, {'m', 0x70}, {'r', 0x74}, {'F', 0x7F}, {'i', 0x7A},
                               {'h', 0x08}, {'f', 0x2F}, {'n', 0x20}, {'k', 0x2E}};

// The 80 x 25 screen of the empty application with a 40 x 9 box at screen column 20, row 8
// (centred on the desktop of rows 1 to 23) and the box's shadow.
void Expected(const Rows& boxText, const Rows& boxAttrs, Rows& text, Rows& attrs) {
  // The screen is built from back to front: bars and desktop first, then the box, then its shadow.
  // Text rows are UTF-8 with several bytes for some cells, while attribute rows have exactly one
  // letter per cell, so the two need different index arithmetic below.
  text.assign(25, "");
  attrs.assign(25, "");
  text[0] = std::string(80, ' ');
  attrs[0] = std::string(80, 'm');
  for (int y = 1; y <= 23; ++y) {
    text[y].clear();
    for (int x = 0; x < 80; ++x) text[y] += "░";
    attrs[y] = std::string(80, 'd');
  }
  // Both rows must come to 80 cells: 11 + 69 for the text, 1 + 5 + 74 for the colours. The five
  // shortcut letters cover "Alt-X".
  text[24] = " Alt-X Exit" + std::string(69, ' ');
  attrs[24] = "m" + std::string(5, 'r') + std::string(74, 'm');
  // Box rows replace columns 20 to 59; the ░ of the desktop is 3 bytes in UTF-8.
  for (int r = 0; r < 9; ++r) {
    // The box's top row is 8: its 9 rows leave (23 - 9) / 2 = 7 desktop rows above it, and the
    // desktop starts at row 1.
    std::string& row = text[8 + r];
    // Cells are cut by byte offset: the first 20 cells are bytes 0 to 59, and the part right of
    // the box starts at byte 180. This holds only while the row consists of nothing but ░, so the
    // box must go in before any other change to the row's text.
    row = row.substr(0, 20 * 3) + boxText[r] + row.substr(60 * 3);
    // One letter is one cell here, so columns serve as offsets directly. A box row that is not 40
    // letters long would shift the rest of the screen row.
    attrs[8 + r].replace(20, 40, boxAttrs[r]);
  }
  // The shadow: two columns right of the box from its second row, one row below it.
  for (int y = 9; y <= 16; ++y) attrs[y].replace(60, 2, "hh");
  // Row 17 is the first below the box (8 + 9). The shadow starts two columns in and covers columns
  // 22 to 61. It changes colours only; the desktop's characters stay visible under it, so `text`
  // is left alone.
  attrs[17].replace(22, 40, std::string(40, 'h'));
}

// Adds a copy of the screen taken while a box is open, since by the time the call returns the box
// is gone from the live screen.
class MessageBoxTest : public ControlsTest {
 public:
  // Runs a message box with `input` scripted after a look at the screen.
  uint16_t Run(std::string_view msg, uint16_t options, std::initializer_list<InputEvent> input) {
    // Queued ahead of the input, so the copy shows the box before any key has changed it. The
    // events that follow must include one that closes the box, or the call would not come back.
    backend.PushAction([&] { shot = screen; });
    for (const InputEvent& e : input) backend.Push(e);
    return MessageBox(msg, options);
  }
  VideoBuffer shot;
};

// Gives keys the same type as mouse events, so that one list can hold both.
InputEvent K(KeyInput k) { return InputEvent::OfKey(k); }

// One box with its expected picture. `boxText` and `boxAttrs` need nine rows each, as Expected
// indexes rows 0 to 8, and each row stands for 40 cells. The letters in `boxAttrs` are those of
// kScreenColours.
struct ScreenCase {
  const char* name;
  uint16_t options;
  const char* msg;
  Rows boxText;
  Rows boxAttrs;
};

// The cases cover all four kinds and one to three buttons. The text area starts at box column 3,
// so leading blanks in a message show up as extra indentation: four blanks put "Inputs" at column
// 7.
TEST_F(MessageBoxTest, WholeScreenForEachKindAndButtonCount) {
  const ScreenCase cases[] = {
      {"an error with one button",
       mfError | mfOKButton,
       "    Inputs not identical !!",
      {"╔═[■]═══════════ Error ════════════════╗",
       "║                                      ║",
       "║      Inputs not identical !!         ║",
       "║                                      ║",
       "║                                      ║",
       "║                                      ║",
       "║                  OK   ▄              ║",
       "║                ▀▀▀▀▀▀▀▀              ║",
       "╚══════════════════════════════════════╝"},
      {"FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFFFFFFFFFFFFFmffffkfffmFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFmmmmmmmmmmFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}
      },
      {"a warning with two buttons",
       mfWarning | mfOKButton | mfCancelButton,
       "   Source- and destination file\r        must not be equal !",
      {"╔═[■]══════════ Warning ═══════════════╗",
       "║                                      ║",
       "║     Source- and destination file     ║",
       "║          must not be equal !         ║",
       "║                                      ║",
       "║                                      ║",
       "║            OK   ▄    Cancel ▄        ║",
       "║          ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀        ║",
       "╚══════════════════════════════════════╝"},
      {"FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFFFFFFFmffffkfffmFFmnnnnnnnnmFFFFFFFFF",
       "FFFFFFFFFmmmmmmmmmmFFmmmmmmmmmmFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}
      },
      {"information, one button, a centred line",
       mfInformation | mfOKButton,
       "\x03" "Centred line\rsecond line",
      {"╔═[■]════════ Information ═════════════╗",
       "║                                      ║",
       "║             Centred line             ║",
       "║  second line                         ║",
       "║                                      ║",
       "║                                      ║",
       "║                  OK   ▄              ║",
       "║                ▀▀▀▀▀▀▀▀              ║",
       "╚══════════════════════════════════════╝"},
      {"FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFFFFFFFFFFFFFmffffkfffmFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFmmmmmmmmmmFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}
      },
      {"a confirmation with three buttons and wrapped text",
       mfConfirmation | mfYesButton | mfNoButton | mfCancelButton,
       "Overwrite the file that is already there, and lose its old contents for good?",
      {"╔═[■]══════════ Confirm ═══════════════╗",
       "║                                      ║",
       "║  Overwrite the file that is already  ║",
       "║  there, and lose its old contents    ║",
       "║  for good?                           ║",
       "║                                      ║",
       "║     Yes   ▄      No   ▄    Cancel ▄  ║",
       "║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║",
       "╚══════════════════════════════════════╝"},
      {"FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmffkfffffmFFmnnnknnnnmFFmnnnnnnnnmFFF",
       "FFFmmmmmmmmmmFFmmmmmmmmmmFFmmmmmmmmmmFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}
      },
      {"a confirmation with two buttons and an empty line",
       mfConfirmation | mfYesButton | mfNoButton,
       "  Error opening file:\r\r\"letter.txt\"",
      {"╔═[■]══════════ Confirm ═══════════════╗",
       "║                                      ║",
       "║    Error opening file:               ║",
       "║                                      ║",
       "║  \"letter.txt\"                        ║",
       "║                                      ║",
       "║           Yes   ▄      No   ▄        ║",
       "║          ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀        ║",
       "╚══════════════════════════════════════╝"},
      {"FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFF",
       "FFFFFFFFFmffkfffffmFFmnnnknnnnmFFFFFFFFF",
       "FFFFFFFFFmmmmmmmmmmFFmmmmmmmmmmFFFFFFFFF",
       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"}
      },
  };
  for (const ScreenCase& c : cases) {
    // Destroys the old application before the next one is built on the same screen and keyboard.
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    // Esc merely ends the call here; the result is left to ResultTable, and the comparison uses
    // `shot`.
    Run(c.msg, c.options, {K(keys::Esc)});
    Rows text, attrs;
    Expected(c.boxText, c.boxAttrs, text, attrs);
    const TRect all(0, 0, 80, 25);
    EXPECT_EQ(TextRows(shot, all), text) << c.name << Show(TextRows(shot, all));
    EXPECT_EQ(AttrRows(shot, all, kScreenColours), attrs) << c.name << Show(AttrRows(shot, all, kScreenColours));
    // The cursor is hidden: a button has the focus.
    EXPECT_FALSE(shot.cursor().visible) << c.name;
  }
}

// The expected positions fit buttons 10 cells wide with gaps of 2, centred as a group. Three
// buttons take 34 cells, so in a width of 40 the first starts at (40 - 34) / 2 = 3 and the others
// follow 12 apart, at 15 and 27. In a width of 51 a single button starts at 41 / 2 = 20, rounded
// down.
TEST_F(MessageBoxTest, ButtonGeometry) {
  EXPECT_EQ(MessageBoxButtonX(40, 1, 0), 15);
  EXPECT_EQ(MessageBoxButtonX(40, 2, 0), 9);
  EXPECT_EQ(MessageBoxButtonX(40, 2, 1), 21);
  EXPECT_EQ(MessageBoxButtonX(40, 3, 0), 3);
  EXPECT_EQ(MessageBoxButtonX(40, 3, 1), 15);
  EXPECT_EQ(MessageBoxButtonX(40, 3, 2), 27);
  EXPECT_EQ(MessageBoxButtonX(51, 1, 0), 20);  // integer halving
  // The title depends on the kind alone: button flags and mfInsertInApp in the same word must not
  // change it.
  EXPECT_EQ(MessageBoxTitle(mfWarning), "Warning");
  EXPECT_EQ(MessageBoxTitle(mfError | mfOKButton), "Error");
  EXPECT_EQ(MessageBoxTitle(mfInformation | mfInsertInApp), "Information");
  EXPECT_EQ(MessageBoxTitle(mfConfirmation), "Confirm");
}

TEST_F(MessageBoxTest, ResultTable) {
  // Three buttons in the order Yes, No, Cancel, which is also the order Tab follows; Shift+Tab
  // from Yes wraps round to Cancel.
  constexpr uint16_t yesNoCancel = mfConfirmation | mfYesButton | mfNoButton | mfCancelButton;
  struct Case {
    const char* name;
    uint16_t options;
    std::vector<InputEvent> input;
    uint16_t result;
  };
  // A full click: press and release on the same cell, in screen coordinates, with no button held
  // in the release.
  auto click = [](int x, int y) {
    return std::vector<InputEvent>{InputEvent::OfMouse(InputKind::MouseDown, MouseInput{x, y, kLeftButton, false}),
                                   InputEvent::OfMouse(InputKind::MouseUp, MouseInput{x, y, 0, false})};
  };
  // The click positions follow from the box's corner at (20, 8). The close icon is at box column
  // 3, giving (23, 8). No starts at box column 15 on box row 6, and 4 cells into it gives (39,
  // 14).
  const Case cases[] = {
      {"Enter presses the first button", yesNoCancel, {K(keys::Enter)}, cmYes},
      {"Enter presses No where No has the focus", yesNoCancel | mfFocusNo, {K(keys::Enter)}, cmNo},
      {"Tab from No goes on to Cancel", yesNoCancel | mfFocusNo, {K(keys::Tab), K(keys::Enter)},
       cmCancel},
      {"mfFocusNo without a No button", mfWarning | mfOKCancel | mfFocusNo, {K(keys::Enter)}, cmOK},
      {"Enter with only OK", mfError | mfOKButton, {K(keys::Enter)}, cmOK},
      {"Enter on OK of OK and Cancel", mfWarning | mfOKCancel, {K(keys::Enter)}, cmOK},
      {"Tab then Enter presses the second", yesNoCancel, {K(keys::Tab), K(keys::Enter)}, cmNo},
      {"Shift+Tab then Space: the last one", yesNoCancel, {K(keys::ShiftTab), K(keys::Space)}, cmCancel},
      {"Alt+N", yesNoCancel, {K(keys::Alt('n'))}, cmNo},
      {"plain N", yesNoCancel, {K(keys::Char('n'))}, cmNo},
      {"plain K presses OK", mfError | mfOKButton, {K(keys::Char('k'))}, cmOK},
      {"Esc", yesNoCancel, {K(keys::Esc)}, cmCancel},
      {"Esc with only OK", mfError | mfOKButton, {K(keys::Esc)}, cmCancel},
      {"the close icon", mfError | mfOKButton, click(23, 8), cmCancel},
      {"a click on No", yesNoCancel, click(20 + 15 + 4, 14), cmNo},
  };
  for (const Case& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    // Everything is queued first, because the call below does not return until the script has
    // closed the box.
    for (const InputEvent& e : c.input) backend.Push(e);
    EXPECT_EQ(MessageBox("Question?", c.options), c.result) << c.name;
    // An event left over would mean that the box closed before the script's end.
    EXPECT_EQ(backend.pending(), 0u) << c.name;
    // The box is gone: the desktop shows again where it was.
    EXPECT_EQ(TextRows(screen, TRect(20, 8, 21, 9)), (Rows{"░"})) << c.name;
  }
}

TEST_F(MessageBoxTest, GivenRectangleAndInsertInApp) {
  // MessageBoxRect: the rectangle as given, relative to the desktop (screen row 1)...
  backend.PushAction([&] { shot = screen; });
  // Enter presses the focused OK button, which gives cmOK below and lets the call return after the
  // copy is taken.
  backend.Push(keys::Enter);
  EXPECT_EQ(MessageBoxRect(TRect(2, 2, 32, 10), "Here", mfInformation | mfOKButton), cmOK);
  EXPECT_EQ(TextRows(shot, TRect(2, 3, 3, 4)), (Rows{"╔"}));
  // The message starts 3 columns right of the box's corner and 2 rows below it: corner (2, 3),
  // text at (5, 5).
  EXPECT_EQ(TextRows(shot, TRect(5, 5, 9, 6)), (Rows{"Here"}));
  // Button row H - 3 = 5 of the box, one button centred: (30 - 10) / 2 = 10.
  EXPECT_EQ(TextRows(shot, TRect(2 + 10, 3 + 5, 2 + 20, 3 + 6)), (Rows{"    OK   ▄"}));
  // ...or to the application with mfInsertInApp (screen row 2).
  backend.PushAction([&] { shot = screen; });
  backend.Push(keys::Enter);
  // Same rectangle as before, but its origin is now the screen's top row instead of the desktop's,
  // so corner and text both move up by one row.
  EXPECT_EQ(MessageBoxRect(TRect(2, 2, 32, 10), "Here", mfInformation | mfOKButton | mfInsertInApp), cmOK);
  EXPECT_EQ(TextRows(shot, TRect(2, 2, 3, 3)), (Rows{"╔"}));
  EXPECT_EQ(TextRows(shot, TRect(5, 4, 9, 5)), (Rows{"Here"}));
  // mfInsertInApp: run by the application, centred on all 25 rows: (25 - 9) / 2 = 8.
  backend.PushAction([&] { shot = screen; });
  // Esc gives cmCancel although the box has just an OK button.
  backend.Push(keys::Esc);
  EXPECT_EQ(MessageBox("x", mfError | mfOKButton | mfInsertInApp), cmCancel);
  EXPECT_EQ(TextRows(shot, TRect(20, 8, 21, 9)), (Rows{"╔"}));
}

TEST_F(MessageBoxTest, ModalOverAnotherWindow) {
  // Keys do not reach the window below while the box is up.
  auto* below = new TDialog(TRect(0, 0, 50, 20), "Below");
  // The line is the dialog's one input field, so a key that slipped past the box would show up in
  // its data.
  auto* line = new TInputLine(TRect(2, 2, 20, 3), 20);
  below->Insert(line);
  DeskTop->Insert(below);
  // "x" is not the shortcut of OK, so it leaves the box open. Tab follows while the box is still
  // up, and Esc closes it, hence cmCancel.
  backend.Push(keys::Char('x'));
  backend.Push(keys::Tab);
  backend.Push(keys::Esc);
  EXPECT_EQ(MessageBox("On top", mfWarning | mfOKButton), cmCancel);
  EXPECT_EQ(line->Data, "");
  EXPECT_TRUE(line->GetState(sfFocused));
  // Typing again after the box has closed shows that the line really receives keys, beyond having
  // the focused flag set.
  Text("y");
  EXPECT_EQ(line->Data, "y");
}

// Every kind of box deselects the window below it for as long as it is up: one active window
// on the screen. Afterwards the window is active again and its focused input line has its
// whole text selected, cursor at the start.
TEST_F(MessageBoxTest, TheWindowBelowIsPassiveWhileTheBoxIsUp) {
  const uint16_t kinds[] = {mfWarning, mfError, mfInformation, mfConfirmation};
  for (uint16_t kind : kinds) {
    TDialog* d = NewDialog(TRect(2, 0, 42, 6), "Below");
    auto* line = new TInputLine(TRect(2, 2, 20, 3), 30);
    d->Insert(line);
    line->Data = "some text";
    // Selection and cursor are deliberately put where they must not be afterwards: nothing
    // selected, cursor at the end. The values 0, 9 and 0 checked below can then come only from the
    // window becoming active again.
    line->SelectAll(false);
    line->CurPos = 9;
    // Start values are the opposite of what is expected, so the checks fail if the action below
    // never runs.
    bool activeUnder = true, focusedUnder = true;
    uint8_t cornerUnder = 0;
    backend.PushAction([&] {
      activeUnder = (d->State & sfActive) != 0;
      focusedUnder = (line->State & sfFocused) != 0;
      // The dialog's top left corner, desktop (2, 0), is screen (2, 1). It lies outside the
      // centred box, which starts at row 8, so the frame can be read while the box is up.
      cornerUnder = screen.at(2, 1).ch;
    });
    backend.Push(InputEvent::OfKey(keys::Enter));
    // The | yields an int, so the result is cast back to the options' 16 bits.
    MessageBox("Look below.", uint16_t(kind | mfOKButton));
    EXPECT_FALSE(activeUnder) << kind;
    EXPECT_FALSE(focusedUnder) << kind;
    EXPECT_EQ(cornerUnder, 0xDA) << kind;  // ┌: the passive frame
    EXPECT_TRUE(d->State & sfActive) << kind;
    EXPECT_TRUE(line->State & sfFocused) << kind;
    EXPECT_EQ(screen.at(2, 1).ch, 0xC9) << kind;  // ╔ again
    EXPECT_EQ(line->SelStart, 0) << kind;
    EXPECT_EQ(line->SelEnd, 9) << kind;
    EXPECT_EQ(line->CurPos, 0) << kind;
    // The dialog is taken off the desktop before it is freed, so the desktop keeps no pointer to
    // it and the next kind starts without an old window.
    DeskTop->Delete(d);
    delete d;
  }
}

}  // namespace
}  // namespace wex::test
