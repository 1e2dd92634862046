// The screen wexpro shows at start: menu bar, desktop, the settings window with every
// control at its place, the status line, and their colours.
#include <gtest/gtest.h>

#include "pro/shell/commands.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/input_line.h"
#include "vision/controls/radio_buttons.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// Desktop, grey (menu bar, status line, static texts, labels, button shadows), the red hot
// letters of the menu bar and status line, the active dialog, window shadow, input lines,
// label hot letters, buttons, button hot letters, the focused button, history sides,
// clusters and their hot letters.
const Legend kColours = {{'d', 0x71}, {'m', 0x70}, {'r', 0x74}, {'F', 0x7F}, {'h', 0x08},
                         {'i', 0x1F}, {'y', 0x7E}, {'n', 0x20}, {'k', 0x2E}, {'f', 0x2F},
                         {'g', 0x72}, {'c', 0x30}, {'C', 0x3E}};

// The expected characters of a screen of 80 by 25, with the screen row as the index. Row 0 is the
// menu bar, rows 1 to 23 the desktop, row 24 the status line. The window's frame takes columns 1
// to 76 and rows 2 to 22. Its shadow can't be seen here, because it changes the colours and leaves
// the desktop's characters standing; kStartColours shows it. Trailing blanks count, so a row has
// to keep its full 80 columns.
const Rows kStartText = {
    R"(  File names   Encrypt/Decrypt    View   Help                                   )",
    R"(░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)",
    R"(░╔═════════════════════════════   Wexil! 2.0   ═════════════════════════════╗░░░)",
    R"(░║                                                                          ║░░░)",
    R"(░║   WEXILED!.TXT                    ▐↓▌  -->  Original file                ║░░░)",
    R"(░║        ↓                                                                 ║░░░)",
    R"(░║        ↓      Encrypt   ▄                                                ║░░░)",
    R"(░║        ↓    ▀▀▀▀▀▀▀▀▀▀▀▀▀                                                ║░░░)",
    R"(░║        ↓                                                                 ║░░░)",
    R"(░║   WEXILED!.WEX                    ▐↓▌  -->  Encrypted file               ║░░░)",
    R"(░║        ↓                                                                 ║░░░)",
    R"(░║        ↓      Decrypt   ▄                                                ║░░░)",
    R"(░║        ↓    ▀▀▀▀▀▀▀▀▀▀▀▀▀                                                ║░░░)",
    R"(░║        ↓                                   │Decrypted file; if blank     ║░░░)",
    R"(░║                                   ▐↓▌  --> │the original file name as    ║░░░)",
    R"(░║                                            │stored in .wex will be used. ║░░░)",
    R"(░║                           Input Password  ▄                              ║░░░)",
    R"(░║                          ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                              ║░░░)",
    R"(░║                  [ ] High security mode                                  ║░░░)",
    R"(░║                  [ ] Erase source file after processing                  ║░░░)",
    R"(░║                                                                          ║░░░)",
    R"(░║             (•) sealed 3.0 container  ( ) Wexil 2.1 container            ║░░░)",
    R"(░╚══════════════════════════════════════════════════════════════════════════╝░░░)",
    R"(░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)",
    R"( Alt-X Exit  F10 Menu  F1 Help                                                  )",
};

// The colours of the same cells as letters from kColours, so a row and column here match those in
// kStartText, and moving a control means editing both tables. The shadow 'h' starts one row below
// the window's top, takes columns 77 and 78 beside it and columns 3 to 78 of row 23 below it. The
// 'f' cells on row 16 are the focused button, so a different initial focus changes this table too.
const Rows kStartColours = {
    "mmrmmmmmmmmmmmmmmmmrmmmmmmmmmmmmmmrmmmmmmrmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFddd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFgngFmmmmmmymmmmmmmmmmmmmmmmmmmmmmmFFFFFFhhd",
    "dFFFFFFFFFmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFmFFmnnnnknnnnnnnnmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFmFFmmmmmmmmmmmmmmmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFgngFmmmmmmmmmymmmmmmmmmmmmmmmmmmmmFFFFFFhhd",
    "dFFFFFFFFFmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFmFFmnnnknnnnnnnnnmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFmFFmmmmmmmmmmmmmmmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFmmmmmmmymmmmmmmmmmmmmmmmmmmmmmmmmmFFhhd",
    "dFFFiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiFgngFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFFhhd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmFFhhd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFmffffffffkfffffffffmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFmmmmmmmmmmmmmmmmmmmmFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFFFFFFFFFFccccccCcccccccccccccccccccccccccccccccccFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFFFFFFFFFFccccccccCcccccccccccccccccccccccccccccccFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dFFFFFFFFFFFFFccccccccccccCccccccccccccccccccCcccccccccccccccccccFFFFFFFFFFFFhhd",
    "dFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFhhd",
    "dddhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhd",
    "mrrrrrmmmmmmmrrrmmmmmmmrrmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
};

TEST_F(ShellTest, StartScreenShowsMenuBarSettingsWindowAndStatusLine) {
  Start();
  // Read straight after Start(), before an event loop has run, so the first drawing has to be
  // complete by then. The rectangle's far corner is exclusive: (0, 0, 80, 25) covers columns 0 to
  // 79 and rows 0 to 24.
  const Rows text = TextRows(screen, TRect(0, 0, 80, 25));
  // Comparing row by row makes a failure name the row that differs.
  for (int y = 0; y < 25; ++y)
    EXPECT_EQ(text[std::size_t(y)], kStartText[std::size_t(y)]) << "row " << y;
}

TEST_F(ShellTest, StartScreenColours) {
  Start();
  // Attributes are turned into letters by way of kColours, so a cell of 0x2F reads as 'f' and can
  // be compared with the table as plain text.
  const Rows colours = AttrRows(screen, TRect(0, 0, 80, 25), kColours);
  for (int y = 0; y < 25; ++y)
    EXPECT_EQ(colours[std::size_t(y)], kStartColours[std::size_t(y)])
        << "row " << y << Show(colours);
}

TEST_F(ShellTest, TheEventLoopKeepsTheStartScreen) {
  Start();
  VideoBuffer looked;
  // The copy is queued here and taken while RunKeys runs the event loop, so it has to come first,
  // and looked has to outlive the run. Characters and colours are both checked, since a redraw by
  // the loop could spoil either.
  Snapshot(looked);
  RunKeys({});
  EXPECT_EQ(TextRows(looked, TRect(0, 0, 80, 25)), kStartText);
  EXPECT_EQ(AttrRows(looked, TRect(0, 0, 80, 25), kColours), kStartColours);
}

TEST_F(ShellTest, SettingsWindowIsNeitherMovableNorClosableAndHasNoDefaultButton) {
  Start();
  EXPECT_EQ(app->SettingsWindow->Flags & (wfMove | wfClose), 0);
  // The bounds are relative to the desktop, which begins on screen row 1: rows 1 to 21 here are
  // screen rows 2 to 22.
  EXPECT_EQ(app->SettingsWindow->GetBounds(), TRect(1, 1, 77, 22));
  // The count keeps the loop from passing without a check: if the cast matched no view, bfDefault
  // would not be looked at, and the comparison with 3 would fail.
  int buttons = 0;
  for (TView* v : app->SettingsWindow->SubViews()) {
    if (auto* b = dynamic_cast<TButton*>(v)) {
      ++buttons;
      EXPECT_EQ(b->Flags & bfDefault, 0) << b->Title;
    }
  }
  EXPECT_EQ(buttons, 3);
  // Dragging the title line leaves the window where it is.
  backend.PushMouse(InputKind::MouseDown, 40, 2, kLeftButton);
  // The pointer moves 10 columns left and 4 rows down with the button held, then lets go, so a
  // window that followed it would end with a changed rectangle.
  backend.PushMouse(InputKind::MouseMove, 30, 6, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 30, 6, 0);
  RunKeys({});
  EXPECT_EQ(app->SettingsWindow->GetBounds(), TRect(1, 1, 77, 22));
  // The drawn title row is checked as well as the bounds. The rectangle is one row high, so index
  // 0 is screen row 2.
  EXPECT_EQ(TextRows(screen, TRect(0, 2, 80, 3))[0], kStartText[2]);
}

TEST_F(ShellTest, FocusStartsOnThePasswordButtonAndViewsCarryTheirHelpContexts) {
  Start();
  // Focus and help context are checked together because F1 opens the help of the focused view;
  // here both have to lead to the password button.
  EXPECT_EQ(app->SettingsWindow->Current, app->PasswordButton);
  EXPECT_EQ(app->GetHelpCtx(), hcPassword);
  // The erase method buttons exist from the start but belong to no group, which is why the tables
  // above don't show them. Their help context is checked below all the same, so it has to be set
  // without waiting for an owner.
  EXPECT_EQ(app->EraseMethodButtons->Owner, nullptr);
  const std::pair<const TView*, uint16_t> contexts[] = {
      {app->OriginalInput, hcOriginalFile},    {app->EncryptedInput, hcEncryptedFile},
      {app->DecryptedInput, hcDecryptedFile},  {app->EncryptButton, hcEncrypt},
      {app->DecryptButton, hcDecrypt},         {app->PasswordButton, hcPassword},
      {app->EraseCheckBox, hcEraseSource},     {app->HighSecurityCheckBox, hcHighSecurity},
      {app->EraseMethodButtons, hcEraseMethod}, {app->FormatButtons, hcContainerFormat}};
  for (const auto& [view, context] : contexts) EXPECT_EQ(view->HelpCtx, context);
}

}  // namespace
}  // namespace wex::test
