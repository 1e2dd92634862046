// The settings window: Tab order, labels and hot letters, the erase-method rule, the
// filling from the settings and the reading back, the shared history list.
#include <gtest/gtest.h>

#include <algorithm>

#include "pro/shell/commands.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/history.h"
#include "vision/controls/history_list.h"
#include "vision/controls/input_line.h"
#include "vision/controls/radio_buttons.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// The screen row of the radio buttons (window row 18 on the desktop's row 1, window at
// desktop row 1) and its columns 14 to 64.
constexpr int kMethodRow = 20;
// The row is 51 cells wide (65 - 14), so hidden methods read back as 51 blanks. The right and
// bottom edges of a TRect are exclusive.
const TRect kMethodLine(14, kMethodRow, 65, kMethodRow + 1);

class SettingsWindowTest : public ShellTest {
 public:
  // The history outlives a single app, so it is emptied on both sides of a test; otherwise names
  // recorded by one test would turn up in the list another one reads.
  SettingsWindowTest() { ClearHistory(); }
  ~SettingsWindowTest() override { ClearHistory(); }

  // The name of the focused control after each key.
  std::vector<std::string> FocusAfter(std::initializer_list<KeyInput> keys) {
    std::vector<std::string> names;
    for (const KeyInput& k : keys) {
      backend.Push(k);
      // The lambda holds names by reference and runs later, inside RunKeys(), so names must stay
      // alive until that call returns.
      Look([&] { names.push_back(Name(app->SettingsWindow->Current)); });
    }
    RunKeys({});
    return names;
  }

  std::string Name(const TView* v) const {
    if (v == app->OriginalInput) return "original";
    if (v == app->EncryptedInput) return "encrypted";
    if (v == app->DecryptedInput) return "decrypted";
    if (v == app->EncryptButton) return "encrypt";
    if (v == app->DecryptButton) return "decrypt";
    if (v == app->PasswordButton) return "password";
    if (v == app->HighSecurityCheckBox) return "high security";
    if (v == app->EraseCheckBox) return "erase";
    if (v == app->EraseMethodButtons) return "methods";
    if (v == app->FormatButtons) return "format";
    return "?";
  }

  // Hidden buttons leave blanks here. A chosen button's bullet is one cell on screen but several
  // bytes in the string, so the expected texts are 51 cells, not 51 bytes.
  std::string MethodLine(const VideoBuffer& s) const { return TextRows(s, kMethodLine)[0]; }
};

using Names = std::vector<std::string>;

TEST_F(SettingsWindowTest, TabAndShiftTabFollowTheInsertionOrder) {
  Start();
  EXPECT_EQ(FocusAfter({keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab,
                        keys::Tab, keys::Tab, keys::Tab}),
            (Names{"original", "encrypt", "encrypted", "decrypt", "decrypted", "high security",
                   "erase", "format", "password", "original"}));
}

TEST_F(SettingsWindowTest, ShiftTabGoesBackwards) {
  Start();
  EXPECT_EQ(FocusAfter({keys::ShiftTab, keys::ShiftTab, keys::ShiftTab, keys::ShiftTab}),
            (Names{"format", "erase", "high security", "decrypted"}));
}

TEST_F(SettingsWindowTest, TheRadioButtonsComeLastInTheTabOrderWhileShown) {
  settings.EraseSource = true;
  Start();
  EXPECT_EQ(FocusAfter({keys::ShiftTab, keys::ShiftTab, keys::Tab, keys::Tab, keys::Tab}),
            (Names{"password", "format", "password", "methods", "original"}));
}

TEST_F(SettingsWindowTest, LabelAndControlHotLetters) {
  struct Case {
    KeyInput key;
    std::string focus;
  };
  // Alt+S ends on "methods", not "erase": ticking the box shows the radio buttons and moves the
  // focus into them.
  const Case cases[] = {{keys::Alt('o'), "original"},
                        {keys::Alt('r'), "encrypted"},
                        {keys::Alt('e'), "decrypted"},
                        {keys::Alt('i'), "high security"},
                        {keys::Alt('s'), "methods"}};
  for (const Case& c : cases) {
    Start();
    EXPECT_EQ(FocusAfter({c.key}), Names{c.focus}) << c.focus;
    // The old app goes before the next Start(), so every case begins with a new window and its
    // initial focus.
    app.reset();
  }
  // The hot letter of a check box does more than focus it: it also toggles the value.
  Start();
  RunKeys({keys::Alt('i')});
  EXPECT_EQ(app->HighSecurityCheckBox->Value, 1u);
}

TEST_F(SettingsWindowTest, TheFormatLineShowsAndChangesWhatTheNextEncodeWrites) {
  const TRect formatLine(14, 21, 65, 22);
  Start();
  EXPECT_EQ(TextRows(screen, formatLine)[0], " (•) sealed 3.0 container  ( ) Wexil 2.1 container ");
  RunKeys({keys::Alt('w')});
  EXPECT_EQ(TextRows(screen, formatLine)[0], " ( ) sealed 3.0 container  (•) Wexil 2.1 container ");
  EXPECT_EQ(app->SettingsWindow->Current, app->FormatButtons);
  EXPECT_EQ(app->GetHelpCtx(), hcContainerFormat);
  app->ReadSettings();
  EXPECT_EQ(settings.Format, ContainerFormat::kWexil21);
  RunKeys({keys::Alt('3')});
  EXPECT_EQ(app->GetHelpCtx(), hcContainerFormat) << "one topic for both formats";
  app->ReadSettings();
  EXPECT_EQ(settings.Format, ContainerFormat::kSealed);
  app.reset();

  // --legacy: the window starts on the Wexil 2.1 container.
  settings.Format = ContainerFormat::kWexil21;
  Start();
  EXPECT_EQ(TextRows(screen, formatLine)[0], " ( ) sealed 3.0 container  (•) Wexil 2.1 container ");
  app->ReadSettings();
  EXPECT_EQ(settings.Format, ContainerFormat::kWexil21);
}

TEST_F(SettingsWindowTest, AClickOnALabelOfTheNoteFocusesTheDecryptedName) {
  for (const int row : {13, 14, 15}) {
    Start();
    std::vector<std::string> focus;
    backend.PushClick(60, row);  // the three lines of the bracketed note
    Look([&] { focus.push_back(Name(app->SettingsWindow->Current)); });
    RunKeys({});
    EXPECT_EQ(focus, Names{"decrypted"}) << row;
    app.reset();
  }
}

// Of the 130 characters typed, the last two are dropped.
TEST_F(SettingsWindowTest, TheLinesTakeAtMost128Characters) {
  Start();
  backend.Push(keys::Alt('o'));
  backend.PushText(std::string(130, 'n'));
  RunKeys({});
  EXPECT_EQ(app->OriginalInput->Data, std::string(128, 'n'));
}

TEST_F(SettingsWindowTest, TheFocusedLabelIsLitAndTheOthersAreNot) {
  Start();
  VideoBuffer shot;
  backend.Push(keys::Alt('r'));
  Snapshot(shot);
  RunKeys({});
  // "-->  Enc~r~ypted file" on row 9 from column 42 white on grey, the original one black.
  EXPECT_EQ(shot.at(42, 9).attr, 0x7F);
  // The high digit is the background, the low one the text: 0x70 is black on grey, 0x7F white on
  // the same grey.
  EXPECT_EQ(shot.at(42, 4).attr, 0x70);
}

// Return on an input line and on a check box issues no command, so the first run records just the
// cmQuit that ends it. In the second run the focus is still on the password button, where Return
// does press; Esc then leaves what it opened.
TEST_F(SettingsWindowTest, ReturnPressesOnlyAFocusedButton) {
  Start();
  RunKeys({keys::Tab, keys::Enter, keys::Alt('i'), keys::Enter});
  EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmQuit});

  app.reset();
  Start();
  RunKeys({keys::Enter, keys::Esc});
  EXPECT_EQ(app->Commands.front(), cmPassword);
}

TEST_F(SettingsWindowTest, WithoutEraseOptionTheMethodsAreHiddenAndZeroFillIsPreselected) {
  Start();
  VideoBuffer shot;
  Snapshot(shot);
  RunKeys({});
  EXPECT_EQ(MethodLine(shot), std::string(51, ' '));
  EXPECT_EQ(app->EraseCheckBox->Value, 0u);
  EXPECT_EQ(app->EraseMethodButtons->Value, uint32_t(kEraseZeroFill));
}

// The path is tick, move from 0 fill to DoD, untick, store, tick again. Unticking clears only
// EraseSource; the chosen method stays in the hidden buttons and is still stored, so DoD is marked
// when they return.
TEST_F(SettingsWindowTest, TickingShowsTheMethodsUntickingHidesThemTickingAgainKeepsTheChoice) {
  Start();
  VideoBuffer ticked, moved, unticked, again;
  std::string focusTicked;
  backend.Push(keys::Alt('s'));
  Snapshot(ticked);
  Look([&] { focusTicked = Name(app->SettingsWindow->Current); });
  backend.Push(keys::Right);  // radio buttons choose as they move: DoD
  Snapshot(moved);
  backend.Push(keys::Alt('s'));
  Snapshot(unticked);
  backend.Push(keys::Alt('c'));  // the window's values go to the settings
  backend.Push(keys::Enter);     // " Please input Password first !"
  backend.Push(keys::Alt('s'));
  Snapshot(again);
  RunKeys({});
  EXPECT_EQ(MethodLine(ticked), " ( ) erase only  (•) 0 fill  ( ) DOD 5220.22-M     ");
  EXPECT_EQ(focusTicked, "methods");
  EXPECT_EQ(MethodLine(moved), " ( ) erase only  ( ) 0 fill  (•) DOD 5220.22-M     ");
  EXPECT_EQ(MethodLine(unticked), std::string(51, ' '));
  EXPECT_FALSE(settings.EraseSource);
  EXPECT_EQ(settings.EraseMethod, kEraseDod);
  EXPECT_EQ(MethodLine(again), " ( ) erase only  ( ) 0 fill  (•) DOD 5220.22-M     ");
  EXPECT_EQ(app->EraseMethodButtons->Owner, app->SettingsWindow);
}

TEST_F(SettingsWindowTest, EveryEraseMethodHasTheEraseMethodHelpContext) {
  settings.EraseSource = true;
  Start();
  std::vector<uint16_t> contexts;
  for (const KeyInput& k : {keys::Alt('l'), keys::Alt('0'), keys::Alt('5'), keys::Alt('i')}) {
    backend.Push(k);
    Look([&] { contexts.push_back(app->GetHelpCtx()); });
  }
  RunKeys({});
  EXPECT_EQ(contexts,
            (std::vector<uint16_t>{hcEraseMethod, hcEraseMethod, hcEraseMethod, hcHighSecurity}));
  EXPECT_EQ(app->EraseMethodButtons->Value, uint32_t(kEraseDod));
}

TEST_F(SettingsWindowTest, EraseOptionsShowTheirMethodFromTheStart) {
  struct Case {
    int method;
    const char* line;
  };
  const Case cases[] = {{kEraseOnly, " (•) erase only  ( ) 0 fill  ( ) DOD 5220.22-M     "},
                        {kEraseZeroFill, " ( ) erase only  (•) 0 fill  ( ) DOD 5220.22-M     "},
                        {kEraseDod, " ( ) erase only  ( ) 0 fill  (•) DOD 5220.22-M     "}};
  for (const Case& c : cases) {
    settings.EraseSource = true;
    settings.EraseMethod = c.method;
    Start();
    VideoBuffer shot;
    Snapshot(shot);
    RunKeys({});
    EXPECT_EQ(MethodLine(shot), c.line);
    EXPECT_EQ(TextRows(shot, TRect(19, 19, 25, 20))[0], " [X] E");
    // The method number doubles as the button's index, so the selection must sit on the marked
    // button, not on the first one.
    EXPECT_EQ(app->EraseMethodButtons->Sel, c.method);
    app.reset();
  }
}

// Start() alone leaves the methods out of the window even when the option is set. The first event
// handled inserts them, and an empty one is enough.
TEST_F(SettingsWindowTest, TheMethodsWaitForTheEventLoop) {
  settings.EraseSource = true;
  settings.EraseMethod = kEraseDod;
  Start();
  EXPECT_EQ(app->EraseMethodButtons->Owner, nullptr);
  EXPECT_EQ(MethodLine(screen), std::string(51, ' '));
  TEvent idle;
  app->HandleEvent(idle);
  EXPECT_EQ(app->EraseMethodButtons->Owner, app->SettingsWindow);
  EXPECT_EQ(MethodLine(screen), " ( ) erase only  ( ) 0 fill  (•) DOD 5220.22-M     ");
}

TEST_F(SettingsWindowTest, LongNamesShowTheirFirst128CharactersAndAreReadBackWhole) {
  settings.OriginalName = std::string(200, 'a');
  settings.EncryptedName = std::string(129, 'b');
  settings.DecryptedName = std::string(128, 'c');
  settings.HighSecurity = true;
  Start();
  EXPECT_EQ(app->OriginalInput->Data, std::string(128, 'a'));
  EXPECT_EQ(app->EncryptedInput->Data, std::string(128, 'b'));
  EXPECT_EQ(app->DecryptedInput->Data, std::string(128, 'c'));
  EXPECT_EQ(app->HighSecurityCheckBox->Value, 1u);
  app->ReadSettings();
  EXPECT_EQ(settings.OriginalName, std::string(200, 'a'));
  EXPECT_EQ(settings.EncryptedName, std::string(129, 'b'));
  EXPECT_EQ(settings.DecryptedName, std::string(128, 'c'));
  EXPECT_TRUE(settings.HighSecurity);
  EXPECT_FALSE(settings.EraseSource);
  EXPECT_EQ(settings.EraseMethod, kEraseZeroFill);
}

TEST_F(SettingsWindowTest, AnEditedLongNameIsTheTextTyped) {
  struct Case {
    std::vector<KeyInput> keys;
    std::string name;
  };
  const Case cases[] = {
      {{keys::Alt('o'), keys::Char('x')}, "x"},                               // typed over
      {{keys::Alt('o'), keys::End, keys::Backspace}, std::string(127, 'a')},  // one less
      {{keys::Alt('o'), keys::End, keys::Backspace, keys::Char('a')},         // typed back
       std::string(200, 'a')},
  };
  for (const Case& c : cases) {
    settings.OriginalName = std::string(200, 'a');
    Start();
    for (const KeyInput& key : c.keys) backend.Push(key);
    RunKeys({});
    app->ReadSettings();
    EXPECT_EQ(settings.OriginalName, c.name) << c.name.size();
    app.reset();
  }
}

TEST_F(SettingsWindowTest, EncryptAndDecryptTakeTheWindowsValues) {
  Start();
  backend.Push(keys::Alt('o'));
  // Ctrl+Y empties the line, so the typed name replaces the preset one instead of joining it.
  backend.Push(keys::Ctrl('y'));
  backend.PushText("LETTER.TXT");
  backend.Push(keys::Alt('e'));
  backend.PushText("OUT.TXT");
  RunKeys({keys::Alt('i'), keys::Alt('d'), keys::Enter});
  EXPECT_EQ(settings.OriginalName, "LETTER.TXT");
  // Nothing was typed here: the preset name passes through the window unchanged.
  EXPECT_EQ(settings.EncryptedName, "WEXILED!.WEX");
  EXPECT_EQ(settings.DecryptedName, "OUT.TXT");
  EXPECT_TRUE(settings.HighSecurity);
}

// A name typed in the original line must be offered in the list of the decrypted one, which works
// because all three icons use the same history id.
TEST_F(SettingsWindowTest, TheThreeNamesShareOneHistoryList) {
  Start();
  int icons = 0;
  for (TView* v : app->SettingsWindow->SubViews()) {
    if (auto* h = dynamic_cast<THistory*>(v)) {
      ++icons;
      EXPECT_EQ(h->HistoryId, 1);
    }
  }
  EXPECT_EQ(icons, 3);
  EXPECT_EQ(app->LastHistory->Link, app->DecryptedInput);

  VideoBuffer list;
  backend.Push(keys::Alt('o'));
  backend.Push(keys::Ctrl('y'));
  backend.PushText("FIRST.TXT");
  backend.Push(keys::Alt('e'));  // leaving the line records its text
  backend.Push(keys::Down);      // the decrypted name's list
  Snapshot(list);
  // Esc closes the list; the snapshot queued before it has caught the list while open.
  RunKeys({keys::Esc});
  EXPECT_EQ(HistoryStr(1, 0), "FIRST.TXT");
  // The list window opens over the decrypted name's line (screen row 14, from column 3).
  const Rows window = TextRows(list, TRect(3, 13, 38, 21));
  // Any row may hold the name, so the check does not depend on the list's frame or on the entry's
  // position.
  EXPECT_TRUE(std::any_of(window.begin(), window.end(), [](const std::string& r) {
    return r.find("FIRST.TXT") != std::string::npos;
  })) << Show(window);
}

}  // namespace
}  // namespace wex::test
