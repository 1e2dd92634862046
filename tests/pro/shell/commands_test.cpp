// Keys, menus, the status line and the mouse turned into wexpro's commands; the help
// context of the menu items; the end of the event loop.
#include "pro/shell/commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pro/shell/encoder_session.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// Plays scripted keys and mouse events into the shell and checks which commands come out, and what
// the screen and help context show on the way. Most tests build the application with Start, queue
// the script on the backend, run the loop and then read app->Commands, which holds the commands in
// the order they came. RunKeys adds an Alt+X after the script, so cmQuit ends the list. Looks and
// snapshots are queued between the keys and see the screen as it stands at that point. The list is
// printed as numbers when a check fails.
std::string Describe(const std::vector<uint16_t>& commands) {
  std::string s;
  for (uint16_t c : commands) s += std::to_string(c) + " ";
  return s;
}

// The key under test must give the first command and the closing Alt+X the last. In the Alt+X row
// both checks can meet the same entry.
TEST_F(ShellTest, HotKeysGiveTheirCommands) {
  struct Case {
    const char* name;
    KeyInput key;
    std::vector<KeyInput> after;  // closes what the command opened
    uint16_t command;
  };
  const Case cases[] = {
      // without a password the runs only ask for one first
      {"Alt+C", keys::Alt('c'), {keys::Enter}, cmEncrypt},
      {"Alt+D", keys::Alt('d'), {keys::Enter}, cmDecrypt},
      {"Alt+P", keys::Alt('p'), {keys::Esc}, cmPassword},
      {"Alt+A", keys::Alt('a'), {keys::Esc}, cmAbout},
      // the file dialog, cancelled
      {"Ctrl+O", keys::Ctrl('o'), {keys::Esc}, cmChooseOriginal},
      {"Ctrl+R", keys::Ctrl('r'), {keys::Esc}, cmChooseEncrypted},
      {"Ctrl+E", keys::Ctrl('e'), {keys::Esc}, cmChooseDecrypted},
      {"Alt+N (Encrypt button)", keys::Alt('n'), {keys::Enter}, cmEncrypt},
      {"Enter on the focused password button", keys::Enter, {keys::Esc}, cmPassword},
      {"F10", keys::F(10), {keys::Esc}, cmMenu},
      {"Alt+X", keys::Alt('x'), {}, cmQuit},
  };
  for (const Case& c : cases) {
    settings = JobSettings{};
    Start();
    backend.Push(c.key);
    // These have to be queued ahead of the Alt+X that RunKeys adds. A password window still open
    // would take Alt+X as an entry character, and the loop would not end.
    for (const KeyInput& k : c.after) backend.Push(k);
    RunKeys({});
    // Stops the test here, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(app->Commands.empty()) << c.name;
    EXPECT_EQ(app->Commands.front(), c.command) << c.name << ": " << Describe(app->Commands);
    EXPECT_EQ(app->Commands.back(), cmQuit) << c.name;
    app.reset();
  }
}

// The rectangles are half-open: TRect(0, 1, 32, 9) covers columns 0 to 31 and rows 1 to 8, which
// gives the eight strings of 32 cells listed for the File box.
TEST_F(ShellTest, AltWithATitleLetterOpensThatMenu) {
  struct Case {
    KeyInput key;
    TRect box;  // screen rectangle of the box
    Rows text;
  };
  const Case cases[] = {
      {keys::Alt('f'),
       TRect(0, 1, 32, 9),
       {" ┌────────────────────────────┐ ", " │ Original file ...   Ctrl-O │ ",
        " │ Encrypted file ...  Ctrl-R │ ", " │ Decrypted file ...  Ctrl-E │ ",
        " │ File viewer ...            │ ", " ├────────────────────────────┤ ",
        " │ Exit                 Alt-X │ ", " └────────────────────────────┘ "}},
      {keys::Alt('y'),
       TRect(12, 1, 37, 6),
       {" ┌─────────────────────┐ ", " │ Encrypt       Alt-C │ ", " │ Decrypt       Alt-D │ ",
        " │ Password ...  Alt-P │ ", " └─────────────────────┘ "}},
      {keys::Alt('v'),
       TRect(30, 1, 50, 7),
       {" ┌────────────────┐ ", " │ Original file  │ ", " │ Encrypted file │ ",
        " │ Decrypted file │ ", " │ Other file ... │ ", " └────────────────┘ "}},
      {keys::Alt('h'),
       TRect(38, 1, 64, 7),
       {" ┌──────────────────────┐ ", " │ What is Wexil! ?     │ ", " │ Command line options │ ",
        " ├──────────────────────┤ ", " │ About ...            │ ", " └──────────────────────┘ "}},
  };
  for (const Case& c : cases) {
    settings = JobSettings{};
    Start();
    // Copied before any key is queued, so it is the untouched start screen that the closed menu
    // has to give back cell for cell.
    const VideoBuffer before = screen;
    VideoBuffer open, closed;
    backend.Push(c.key);
    Snapshot(open);
    backend.Push(keys::Esc);
    Snapshot(closed);
    RunKeys({});
    EXPECT_EQ(TextRows(open, c.box), c.text) << Show(TextRows(open, c.box));
    // One Esc closes box and bar: the start screen again, and no command came.
    EXPECT_EQ(closed, before);
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmQuit});
    app.reset();
  }
}

// The count of Down presses skips separator lines. Exit stands sixth in its box, below the line,
// yet four presses from the first item reach it; About is reached with two in the same way.
TEST_F(ShellTest, EveryMenuItemGivesItsCommandAndCarriesItsHelpContext) {
  struct Case {
    KeyInput title;
    int downs;
    uint16_t command;
    uint16_t helpCtx;
    // Answers the box or dialog that the command brings up; empty for Exit, which opens none.
    std::vector<KeyInput> after;
  };
  const Case cases[] = {
      {keys::Alt('f'), 0, cmChooseOriginal, hcOriginalFile, {keys::Esc}},
      {keys::Alt('f'), 1, cmChooseEncrypted, hcEncryptedFile, {keys::Esc}},
      {keys::Alt('f'), 2, cmChooseDecrypted, hcDecryptedFile, {keys::Esc}},
      {keys::Alt('f'), 3, cmChooseViewer, hcFileViewer, {keys::Esc}},
      {keys::Alt('f'), 4, cmQuit, hcExit, {}},
      {keys::Alt('y'), 0, cmEncrypt, hcEncrypt, {keys::Enter}},
      {keys::Alt('y'), 1, cmDecrypt, hcDecrypt, {keys::Enter}},
      {keys::Alt('y'), 2, cmPassword, hcPassword, {keys::Esc}},
      {keys::Alt('v'), 0, cmViewOriginal, hcViewOriginal, {keys::Enter}},
      {keys::Alt('v'), 1, cmViewEncrypted, hcViewEncrypted, {keys::Enter}},
      {keys::Alt('v'), 2, cmViewDecrypted, hcViewDecrypted, {keys::Enter}},
      {keys::Alt('v'), 3, cmViewOther, hcViewOther, {keys::Esc}},
      {keys::Alt('h'), 0, cmHelpIntro, hcNoContext, {keys::Enter}},
      {keys::Alt('h'), 1, cmHelpCommandLine, hcCommandLine, {keys::Enter}},
      {keys::Alt('h'), 2, cmAbout, hcNoContext, {keys::Esc}},
  };
  for (const Case& c : cases) {
    settings = JobSettings{};
    settings.ViewerName = (dir.path() / "no-viewer").string();  // "Viewer ... not found !"
    settings.ViewerNamed = true;
    Start();
    // Preset so that a look that never ran leaves 0xFFFF behind and not a plausible context.
    uint16_t context = 0xFFFF;
    backend.Push(c.title);
    for (int i = 0; i < c.downs; ++i) backend.Push(keys::Down);
    // Must come before Enter: the context belongs to the highlighted item, and choosing it closes
    // the menu.
    Look([&] { context = app->GetHelpCtx(); });
    backend.Push(keys::Enter);
    for (const KeyInput& k : c.after) backend.Push(k);
    // Exit has to end the loop by itself. RunKeys would add an Alt+X that could end it instead and
    // hide a menu item that does nothing.
    if (c.command == cmQuit)
      app->Run();
    else
      RunKeys({});
    EXPECT_EQ(context, c.helpCtx) << "command " << c.command;
    ASSERT_FALSE(app->Commands.empty());
    EXPECT_EQ(app->Commands.front(), c.command) << Describe(app->Commands);
    app.reset();
  }
}

// RowAttrs gives two hex digits a cell, so substr(2, 26) is thirteen cells from column 1: the
// twelve of the title and column 13, the first of the next title.
TEST_F(ShellTest, F10HighlightsTheFirstTitleAndItsHelpContext) {
  Start();
  VideoBuffer open;
  uint16_t context = 0;
  backend.Push(keys::F(10));
  Snapshot(open);
  Look([&] { context = app->GetHelpCtx(); });
  // Esc leaves the menu bar first, so that the Alt+X added by RunKeys reaches the application.
  RunKeys({keys::Esc});
  // " File names " (columns 1 to 12) in the selected colours: black on green, the hot
  // letter red on green; the next title in the normal colours.
  EXPECT_EQ(open.RowAttrs(0).substr(2, 26), "20242020202020202020202070");
  EXPECT_EQ(context, hcFileNames);
}

TEST_F(ShellTest, OnlyTheLeftMouseButtonPressesAButton) {
  struct Case {
    uint8_t buttons;
    bool pressed;
  };
  // The last row holds left and right together: testing for the left bit alone would press the
  // button there and fail.
  const Case cases[] = {{kLeftButton, true},
                        {kRightButton, false},
                        {kMiddleButton, false},
                        {uint8_t(kLeftButton | kRightButton), false}};
  for (const Case& c : cases) {
    Start();
    // The face of "E~n~crypt" at screen row 6, columns 14 to 26.
    backend.PushMouse(InputKind::MouseDown, 18, 6, c.buttons);
    backend.PushMouse(InputKind::MouseUp, 18, 6, 0);
    // Queued only when a box is expected. Without one, Enter would press the focused password
    // button and open a window that swallows the closing Alt+X.
    if (c.pressed) backend.Push(keys::Enter);  // " Please input Password first !"
    RunKeys({});
    const bool encrypted =
        std::find(app->Commands.begin(), app->Commands.end(), cmEncrypt) != app->Commands.end();
    EXPECT_EQ(encrypted, c.pressed) << int(c.buttons);
    app.reset();
  }
}

// HandleEvent is called directly here, so the event can be read afterwards: evNothing means the
// command was consumed though nothing was run for it.
TEST_F(ShellTest, CommandsOutsideTheTableAreClearedAndTheLoopGoesOn) {
  Start();
  TEvent event;
  event.What = evCommand;
  event.Message.Command = 200;
  app->HandleEvent(event);
  EXPECT_EQ(event.What, evNothing);
  // The call before cleared What, so the event has to be made a command again.
  event.What = evCommand;
  event.Message.Command = cmCancel;  // Esc in the settings window
  app->HandleEvent(event);
  EXPECT_EQ(event.What, evNothing);
  // The same through the real loop: two Esc keys must leave it running until Alt+X.
  RunKeys({keys::Esc, keys::Esc});
  EXPECT_EQ(app->Commands.back(), cmQuit);
}

// RunEncoderSession builds and runs its own application, so there is no Start here and the key is
// queued first.
TEST_F(ShellTest, ExitEndsWithTheScreenClearedToLightGreyOnBlack) {
  backend.Push(keys::Alt('x'));
  const SessionEnd end = RunEncoderSession(screen, keyboard, settings, {});
  EXPECT_EQ(end.ExitCode, 0);
  // An interactive session ends without a line to print. This differs from an empty line, which a
  // successful batch run returns.
  EXPECT_FALSE(end.Line.has_value());
  std::string lightGreyOnBlack;
  for (int x = 0; x < VideoBuffer::kColumns; ++x) lightGreyOnBlack += "07";
  for (int y = 0; y < VideoBuffer::kRows; ++y) {
    EXPECT_EQ(screen.RowBytes(y), std::string(80, ' ')) << y;
    EXPECT_EQ(screen.RowAttrs(y), lightGreyOnBlack) << y;
  }
  EXPECT_EQ(screen.cursor().x, 0);
  EXPECT_EQ(screen.cursor().y, 0);
}

TEST_F(ShellTest, ExitFromTheMenuAndFromTheStatusLineEndTheLoop) {
  for (const bool fromMenu : {true, false}) {
    Start();
    if (fromMenu) {
      // End goes to the last item of the box, so this also holds if items are added above Exit.
      Push({keys::Alt('f'), keys::End, keys::Enter});
    } else {
      backend.PushClick(3, 24);  // "~Alt-X~ Exit" on the status line
    }
    app->Run();  // no further input: the loop must have ended
    EXPECT_EQ(app->Commands.back(), cmQuit) << fromMenu;
    app.reset();
  }
}

}  // namespace
}  // namespace wex::test
