// The two password windows: the field written straight onto the screen, the keys it takes,
// the bell, and when the key is set up.
#include "pro/shell/password_entry.h"

#include <gtest/gtest.h>

#include "engine/key_setup.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// The two windows on the screen: the first at screen columns 14 to 56, rows 8 to 16; the
// second one column right and one row lower.
const TRect kFirstWindow(14, 8, 57, 17);
// Right and bottom edges are exclusive: 58 and 18 stand for a last column of 57 and a last row of
// 17, so both windows measure 43 by 9 cells.
const TRect kSecondWindow(15, 9, 58, 18);
// The fields: 0-based row 12 from column 19 and row 13 from column 20, 32 cells each.
const TRect kFirstField(19, 12, 51, 13);
// 32 cells: a blank or scroll mark, thirty for asterisks and one for the cursor behind the
// thirtieth.
const TRect kSecondField(20, 13, 52, 14);

// Tests either call Ask for the whole two-step entry or ReadPassword for one window. Both return
// only when the entry has ended, so keys and looks must be queued before the call, in the order
// they are to happen.
class PasswordEntryTest : public ShellTest {
 public:
  struct Seen {
    std::string field;
    std::string fieldAttrs;
    // The backend's total at the moment of the look, not the bells of one entry; a test subtracts
    // the count it took beforehand.
    int bells = 0;
  };

  // Types `keys` into the window that is up, then looks at the field.
  void TypeAndLook(const std::vector<KeyInput>& typed, const TRect& field, Seen& seen) {
    for (const KeyInput& k : typed) backend.Push(k);
    // The look comes after the last typed key, so it sees the field with all of them handled. It
    // writes through a reference: `seen` must still exist when the entry runs.
    Look([this, field, &seen] {
      seen.field = TextRows(screen, field)[0];
      // Two hex digits a cell: a field from column 19 starts at digit 38, and its 32 cells take 64
      // digits.
      seen.fieldAttrs = screen.RowAttrs(field.A.Y).substr(std::size_t(field.A.X) * 2,
                                                          std::size_t(field.Width()) * 2);
      seen.bells = backend.bells();
    });
  }

  // One key for each byte, so the text must be code page 437 and not UTF-8. The cast keeps bytes
  // such as 0x84 from turning negative where char is signed. A "\x08" in the text acts as
  // Backspace.
  static std::vector<KeyInput> Chars(const std::string& cp437) {
    std::vector<KeyInput> k;
    for (char c : cp437) k.push_back(keys::Char(uint8_t(c)));
    return k;
  }

  // Returns the key that ended the entry, 13 or 27. 13 does not mean accepted: an empty first
  // entry and two different entries give it too, so tests also look at settings.PasswordSet.
  uint8_t Ask() { return app->AskPassword(); }

  // The key that `password` sets up on its own.
  static CipherState<Extended> KeyOf(const std::string& password) {
    // Starts from a fresh state, so the result depends on the password alone and can be compared
    // with the shell's cipher.
    CipherState<Extended> c;
    EXPECT_EQ(SetupKey(c, password), KeySetupResult::kKeySet);
    return c;
  }
  // All three members have to match: a change to either generator counts as a changed key even if
  // the table is the same.
  static bool SameKey(const CipherState<Extended>& a, const CipherState<Extended>& b) {
    return a.CipherTable == b.CipherTable && a.StreamGen == b.StreamGen &&
           a.SavedStreamGen == b.SavedStreamGen;
  }
};

// The 32 cells of a field with n asterisks, for n from 0 to 31. Stars(3) is one blank, three
// asterisks and 28 blanks. A larger n would make the last count negative and, as a size_t, far too
// long for a string.
std::string Stars(int n) {
  return " " + std::string(std::size_t(n), '*') + std::string(std::size_t(31 - n), ' ');
}
// The field of an entry longer than its 30 cells: "◄" and the last 30 asterisks.
const std::string kScrolled = "◄" + std::string(30, '*') + " ";

// The snapshots are queued at the two waits: the first before any key, the second once Return has
// brought up the second window and before its first key.
TEST_F(PasswordEntryTest, BothWindowsAndTheirFieldsAtTheirPlaces) {
  Start();
  VideoBuffer first, second;
  Snapshot(first);
  Push({keys::Char('a'), keys::Enter});
  Snapshot(second);
  Push({keys::Char('a'), keys::Enter});
  EXPECT_EQ(Ask(), 13);
  EXPECT_EQ(TextRows(first, kFirstWindow), (Rows{"╔═════════════   Password   ══════════════╗",
                                                 "║                                         ║",
                                                 "║             Enter password :            ║",
                                                 "║                                         ║",
                                                 "║                                         ║",
                                                 "║                                         ║",
                                                 "║    | <Return> = OK,<ESC> = Cancel |     ║",
                                                 "║                                         ║",
                                                 "╚═════════════════════════════════════════╝"}))
      << Show(TextRows(first, kFirstWindow));
  EXPECT_EQ(TextRows(second, kSecondWindow), (Rows{"╔═══════   Password verifikation   ═══════╗",
                                                   "║                                         ║",
                                                   "║            Re-enter password :          ║",
                                                   "║                                         ║",
                                                   "║                                         ║",
                                                   "║                                         ║",
                                                   "║    | <Return> = OK,<ESC> = Cancel |     ║",
                                                   "║                                         ║",
                                                   "╚═════════════════════════════════════════╝"}))
      << Show(TextRows(second, kSecondWindow));
  // The fields in white on blue.
  std::string whiteOnBlue;
  for (int i = 0; i < 32; ++i) whiteOnBlue += "1F";
  // Digit 38 is column 19, and 64 digits are the field's 32 cells; the second field starts one
  // column further, at digit 40.
  EXPECT_EQ(first.RowAttrs(12).substr(19 * 2, 64), whiteOnBlue);
  EXPECT_EQ(second.RowAttrs(13).substr(20 * 2, 64), whiteOnBlue);
  // Neither window has a close icon; both are off the desktop again.
  EXPECT_EQ(app->PasswordWindow->Flags & wfClose, 0);
  EXPECT_EQ(app->VerifyWindow->Flags & wfClose, 0);
  // The window objects live on after the entry and are merely taken off the desktop, so a null
  // Owner tells that a window is not shown.
  EXPECT_EQ(app->PasswordWindow->Owner, nullptr);
  EXPECT_EQ(app->VerifyWindow->Owner, nullptr);
}

// Each row is checked twice: by what the field shows before Return, and by the entry that Return
// hands over. The second check is needed because asterisks do not tell which characters were
// taken.
TEST_F(PasswordEntryTest, KeysOfTheField) {
  struct Case {
    const char* what;
    std::vector<KeyInput> typed;
    std::string field;  // the 32 cells after typing
    int bells;
    std::string text;  // the entry that Return then takes
  };
  const std::string text30 = "abcdefghijklmnopqrstuvwxyz0123";
  const std::string text40 = text30 + "456789ABCD";
  std::string text255;
  // Runs from '!' to 'z' and starts over, so there are no control characters that would beep and
  // be left out.
  for (int i = 0; i < 255; ++i) text255 += char('!' + i % 90);
  std::vector<KeyInput> text256 = Chars(text255);
  // One character past the limit of 255: it must ring the bell and leave the entry as it was.
  text256.push_back(keys::Char('X'));
  std::vector<KeyInput> backToThirty = Chars(text30 + "X");
  backToThirty.push_back(keys::Backspace);
  // Keys without a character beep and then enter their scan code as one: 48h for Up is 'H', and
  // 2Dh for Alt+X is '-'. Tab, Ctrl+A and character 31 beep too but add nothing, so three bells
  // and the single "z" remain.
  const Case cases[] = {
      {"printable characters as asterisks", Chars("se cret"), Stars(7), 0, "se cret"},
      {"backspace in an empty field", {keys::Backspace}, Stars(0), 0, ""},
      {"backspace removes the last", Chars("ab\x08"), Stars(1), 0, "a"},
      {"tab and control characters beep",
       {keys::Tab, keys::Ctrl('a'), keys::Char(31), keys::Char('z')},
       Stars(1),
       3,
       "z"},
      {"a cursor key beeps once and adds its scan code",
       {keys::Char('a'), keys::Up},
       Stars(2),
       1,
       "aH"},
      {"Alt+X beeps and adds '-'", {keys::Alt('x')}, Stars(1), 1, "-"},
      {"thirty characters fill the field", Chars(text30), Stars(30), 0, text30},
      // Longer entries scroll within the thirty cells.
      {"the thirty-first scrolls", Chars(text30 + "X"), kScrolled, 0, text30 + "X"},
      {"forty characters", Chars(text40), kScrolled, 0, text40},
      {"backspace back to thirty", backToThirty, Stars(30), 0, text30},
      {"255 characters", Chars(text255), kScrolled, 0, text255},
      {"the 256th beeps", text256, kScrolled, 1, text255},
      {"code page 437 characters", {keys::Char(0x84), keys::Char(0xE1)}, Stars(2), 0, "\x84\xE1"},
  };
  for (const Case& c : cases) {
    settings = JobSettings{};
    Start();
    Seen seen;
    TypeAndLook(c.typed, kFirstField, seen);
    // Return has to follow the look: ending the entry takes the window away, and the field with
    // it.
    backend.Push(keys::Enter);
    // Subtracted below, so that bells rung before this entry do not count for the case.
    const int bellsBefore = backend.bells();
    std::string entry;
    EXPECT_EQ(ReadPassword(*app->PasswordWindow, entry, kPasswordColumn, kPasswordLine,
                           app->DirectScreen),
              13)
        << c.what;
    EXPECT_EQ(seen.field, c.field) << c.what;
    EXPECT_EQ(seen.bells - bellsBefore, c.bells) << c.what;
    EXPECT_EQ(entry, c.text) << c.what;
    app.reset();
  }
}

// Index k of `columns` is the cursor after k keys: 20 + k up to 50 for the thirtieth character.
// The thirty-first scrolls the text and leaves the cursor at 50.
TEST_F(PasswordEntryTest, TheCursorStaysBehindTheLastAsteriskAndAtTheEndOnceItScrolls) {
  Start();
  std::vector<int> columns;  // 0-based, after each key
  const auto look = [&] { Look([&] { columns.push_back(screen.cursor().x); }); };
  look();
  for (int i = 0; i < 31; ++i) {
    backend.Push(keys::Char('a'));
    look();
  }
  // Takes the entry back from 31 to 30 characters, which fit without scrolling; the cursor belongs
  // at 50 in both cases.
  backend.Push(keys::Backspace);
  look();
  backend.Push(keys::Enter);
  std::string entry;
  ReadPassword(*app->PasswordWindow, entry, kPasswordColumn, kPasswordLine, app->DirectScreen);
  // One look before typing, 31 after characters and one after Backspace. The fixed indexes below
  // rely on this count.
  ASSERT_EQ(columns.size(), 33u);
  // The first asterisk at screen column 21 (0-based 20): the cursor there before any.
  EXPECT_EQ(columns[0], 20);
  EXPECT_EQ(columns[1], 21);
  EXPECT_EQ(columns[30], 50);  // behind the thirtieth
  EXPECT_EQ(columns[31], 50);  // the thirty-first scrolls: the cursor stays
  EXPECT_EQ(columns[32], 50);
  EXPECT_EQ(entry, std::string(30, 'a'));
}

// Checks the returned key and that the window is gone; what `entry` holds after Esc is left open.
TEST_F(PasswordEntryTest, EscEndsTheEntry) {
  Start();
  Push({keys::Char('a'), keys::Esc});
  std::string entry;
  EXPECT_EQ(
      ReadPassword(*app->PasswordWindow, entry, kPasswordColumn, kPasswordLine, app->DirectScreen),
      27);
  EXPECT_EQ(app->PasswordWindow->Owner, nullptr);
}

// The first entry must not be empty, or the second window never comes up. The same text is typed
// again so that no message box waits for another key.
TEST_F(PasswordEntryTest, TheSecondFieldIsOneRowLowerAndOneColumnRight) {
  Start();
  Seen seen;
  Push({keys::Char('a'), keys::Char('b'), keys::Char('c'), keys::Enter});
  TypeAndLook(Chars("abc"), kSecondField, seen);
  Push({keys::Enter});
  Ask();
  EXPECT_EQ(seen.field, Stars(3));
}

TEST_F(PasswordEntryTest, OutcomesOfTheTwoStepEntry) {
  struct Case {
    const char* what;
    std::vector<KeyInput> input;
    // 13 or 27, whichever key came last in the entry windows; the Return that closes the message
    // box is not meant.
    uint8_t last;
    bool accepted;
    bool mismatch;  // "    Inputs not identical !!" came up
    bool secondWindow;
  };
  auto join = [](std::vector<KeyInput> a, const std::vector<KeyInput>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<KeyInput> enter{keys::Enter};
  const std::vector<KeyInput> esc{keys::Esc};
  const Case cases[] = {
      {"equal entries", join(join(Chars("Key1"), enter), join(Chars("Key1"), enter)), 13, true,
       false, true},
      {"Return at once in the first window", enter, 13, false, false, false},
      {"Esc in the first window", join(Chars("Key1"), esc), 27, false, false, false},
      {"Esc in the second window", join(join(Chars("Key1"), enter), join(Chars("Key1"), esc)), 27,
       false, false, true},
      {"entries differing in case", join(join(Chars("Key1"), enter), join(Chars("key1"), enter)),
       13, false, true, true},
      {"an empty second entry", join(join(Chars("Key1"), enter), enter), 13, false, true, true},
  };
  for (const Case& c : cases) {
    settings = JobSettings{};
    // Without this the key from the equal entries would still be in place for the later rows,
    // which expect a cipher without it.
    cipher = CipherState<Extended>{};
    Start();
    bool secondWindow = false;
    std::string box;
    // The first key goes to the first window; every later wait is looked at.
    for (std::size_t i = 0; i < c.input.size(); ++i) {
      backend.Push(c.input[i]);
      Look([&] {
        // Owner is set only while the window is on the desktop, so the flag records that it was up
        // at one of the waits.
        if (app->VerifyWindow->Owner != nullptr) secondWindow = true;
        // The message box's first text line: screen row 10 from column 23, 35 cells.
        const std::string row = TextRows(screen, TRect(23, 10, 58, 11))[0];
        if (row.find("Inputs not identical") != std::string::npos) box = row;
      });
    }
    // The message box waits for its own key, and AskPassword does not return before it is closed.
    if (c.mismatch) backend.Push(keys::Enter);  // OK in the box
    EXPECT_EQ(Ask(), c.last) << c.what;
    EXPECT_EQ(settings.PasswordSet, c.accepted) << c.what;
    EXPECT_EQ(settings.Password, c.accepted ? "Key1" : "") << c.what;
    EXPECT_EQ(secondWindow, c.secondWindow) << c.what;
    EXPECT_EQ(box, c.mismatch ? "    Inputs not identical !!        " : "") << c.what;
    // Checks both ways: an accepted entry must have set up exactly this key, a refused one must
    // not have.
    EXPECT_EQ(SameKey(cipher, KeyOf("Key1")), c.accepted) << c.what;
    app.reset();
  }
}

// Three entries follow one another in the same application, so that each starts with what the one
// before left behind.
TEST_F(PasswordEntryTest, AnAcceptedPasswordStaysAfterACancelledOrFailedEntry) {
  settings.Password = "first";
  Start();
  ASSERT_EQ(app->BatchStep().End, BatchStepEnd::kInteractive);
  ASSERT_TRUE(settings.PasswordSet);
  const CipherState<Extended> firstKey = KeyOf("first");
  ASSERT_TRUE(SameKey(cipher, firstKey));

  Push({keys::Char('x'), keys::Esc});  // cancelled
  EXPECT_EQ(Ask(), 27);
  // The third Return closes the message box about the different entries.
  Push({keys::Char('x'), keys::Enter, keys::Char('y'), keys::Enter, keys::Enter});  // different
  EXPECT_EQ(Ask(), 13);
  EXPECT_EQ(settings.Password, "first");
  EXPECT_TRUE(settings.PasswordSet);
  EXPECT_TRUE(SameKey(cipher, firstKey));

  Push({keys::Char('z'), keys::Enter, keys::Char('z'), keys::Enter});  // a new one replaces it
  EXPECT_EQ(Ask(), 13);
  EXPECT_EQ(settings.Password, "z");
  EXPECT_TRUE(SameKey(cipher, KeyOf("z")));
  EXPECT_EQ(app->Entries.Second, "z");  // kept until a run blanks it
  EXPECT_EQ(app->Entries.First, "");
}

// The result is handed to TakeKeySetupResult directly, so no password has to be found that the key
// setup refuses.
TEST_F(PasswordEntryTest, AnUnusablePasswordIsToldAndChangesNothing) {
  settings.Password = "first";
  settings.PasswordSet = true;
  Start();
  std::string box;
  Look([&] {
    // Joins the top row of each rectangle, screen rows 8, 10 and 11, into one string, so the
    // searches below do not depend on which of them holds the text.
    box = TextRows(screen, TRect(20, 8, 60, 17))[0] + TextRows(screen, TRect(23, 10, 57, 12))[0] +
          TextRows(screen, TRect(23, 11, 57, 12))[0];
  });
  // Closes the error box, which is up before TakeKeySetupResult returns.
  Push({keys::Enter});
  EXPECT_FALSE(TakeKeySetupResult(KeySetupResult::kPasswordUnusable, "other", settings));
  EXPECT_NE(box.find("Error"), std::string::npos) << box;
  EXPECT_NE(box.find("  This password cannot be used,"), std::string::npos) << box;
  EXPECT_EQ(settings.Password, "first");
  EXPECT_TRUE(settings.PasswordSet);

  // The opposite case, on settings without a password: success stores both the text and the flag,
  // and no key is queued because no box is expected.
  JobSettings fresh;
  EXPECT_TRUE(TakeKeySetupResult(KeySetupResult::kKeySet, "other", fresh));
  EXPECT_EQ(fresh.Password, "other");
  EXPECT_TRUE(fresh.PasswordSet);
}

// Three ways to the same entry: Return on the button focused at the start, the hot key, and the
// item in the menu box.
TEST_F(PasswordEntryTest, TheButtonAndTheMenuItemAskForThePassword) {
  for (const std::vector<KeyInput>& opening :
       {std::vector<KeyInput>{keys::Enter}, std::vector<KeyInput>{keys::Alt('p')},
        std::vector<KeyInput>{keys::Alt('y'), keys::Char('p')}}) {
    settings = JobSettings{};
    Start();
    for (const KeyInput& k : opening) backend.Push(k);
    // The Alt+X added by RunKeys quits only if the second Return has closed the entry; in an open
    // window it would become part of the password.
    RunKeys({keys::Char('k'), keys::Enter, keys::Char('k'), keys::Enter});
    EXPECT_TRUE(settings.PasswordSet);
    EXPECT_EQ(settings.Password, "k");
    app.reset();
  }
}

}  // namespace
}  // namespace wex::test
