// Dialogs and windows: the modal loop and how it ends, Esc and Enter, the close icon,
// modal dialogs run from a command handler, closing and dragging windows.
#include "vision/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"

namespace wex::test {
namespace {

// Feeds scripted keys and mouse events to dialogs and windows and checks how they end, move or
// stay open. The script is queued before ExecView or Run is called, because those calls read it in
// a loop and return once something in it ends them. Window bounds are desktop coordinates but
// mouse positions are screen cells, one row lower because of the menu bar. A dialog run with
// ExecView comes back without an owner, and the test deletes it. OnDesktop compares addresses
// alone, so it can also be asked about a window that has been closed.
bool OnDesktop(const TView* v) {
  const auto& views = DeskTop->SubViews();
  return std::find(views.begin(), views.end(), v) != views.end();
}

// A probe that posts `command` when the key 'k' reaches it.
ProbeView* CommandProbe(uint16_t command) {
  auto* probe = new ProbeView(TRect(2, 2, 12, 3), 'P');
  probe->onEvent = [probe, command](TEvent& e) {
    if (e.What == evKeyDown && e.KeyDown.CharCode == 'k') {
      e.What = evCommand;
      e.Message.Command = command;
      e.Message.InfoPtr = nullptr;
      // The event is posted before it is cleared; the other way round, the command just written
      // into it would be lost.
      probe->PutEvent(e);
      probe->ClearEvent(e);
    }
  };
  return probe;
}

TEST(DialogTest, EscEndsAModalDialogWithCancel) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Modal");
  rig.backend.Push(keys::Esc);
  EXPECT_EQ(DeskTop->ExecView(dialog), cmCancel);
  EXPECT_FALSE(OnDesktop(dialog));
  EXPECT_EQ(dialog->Owner, nullptr);
  EXPECT_FALSE(dialog->GetState(sfModal));
  delete dialog;
}

// Each command gets its own rig and application, so no input or view from one round is left over
// for the next.
TEST(DialogTest, DialogCommandsEndTheModalDialogWithThatCommand) {
  for (uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
    Rig rig;
    TestApp app(rig);
    auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Modal");
    dialog->Insert(CommandProbe(command));
    rig.backend.Push(keys::Char('k'));
    EXPECT_EQ(DeskTop->ExecView(dialog), command) << command;
    delete dialog;
  }
}

TEST(DialogTest, OtherCommandsLeaveTheDialogOpen) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Modal");
  dialog->Insert(CommandProbe(200));
  bool stillOpen = false;
  rig.backend.Push(keys::Char('k'));
  // Queued between the two keys, so it samples the owner while the modal loop still runs. After
  // ExecView returns, the owner is null whichever command ended the dialog.
  rig.backend.PushAction([&] { stillOpen = dialog->Owner == DeskTop; });
  rig.backend.Push(keys::Esc);
  EXPECT_EQ(DeskTop->ExecView(dialog), cmCancel);
  EXPECT_TRUE(stillOpen);
  delete dialog;
}

TEST(DialogTest, EnterBecomesADefaultBroadcastThatAButtonCanAnswer) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Modal");
  auto* plain = new ProbeView(TRect(2, 1, 12, 2), 'A');
  auto* fakeDefault = new ProbeView(TRect(2, 3, 12, 4), 'D');
  // Plays the part of a default button: Enter itself goes to the other probe, and this one answers
  // the cmDefault broadcast by posting cmOK, which ends the modal loop.
  fakeDefault->onEvent = [fakeDefault](TEvent& e) {
    if (e.What == evBroadcast && e.Message.Command == cmDefault) {
      e.What = evCommand;
      e.Message.Command = cmOK;
      fakeDefault->PutEvent(e);
      fakeDefault->ClearEvent(e);
    }
  };
  dialog->Insert(fakeDefault);
  dialog->Insert(plain);  // focused: it sees Enter first and leaves it
  rig.backend.Push(keys::Enter);
  EXPECT_EQ(DeskTop->ExecView(dialog), cmOK);
  EXPECT_EQ(plain->keys, (std::vector<uint16_t>{kbEnter}));
  EXPECT_TRUE(
      std::count(fakeDefault->broadcasts.begin(), fakeDefault->broadcasts.end(), cmDefault) == 1);
  delete dialog;
}

TEST(DialogTest, CloseIconOfAModalDialogGivesCancel) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Modal");
  rig.backend.PushClick(13, 6);  // the ■ of [■]: dialog column 3, screen row 1 + 5
  EXPECT_EQ(DeskTop->ExecView(dialog), cmCancel);
  delete dialog;
}

TEST(DialogTest, NonModalDialogIgnoresEscButPassesEnterAsBroadcast) {
  Rig rig;
  TestApp app(rig);
  auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Settings");
  auto* probe = new ProbeView(TRect(2, 2, 12, 3), 'P');
  dialog->Insert(probe);
  DeskTop->Insert(dialog);
  rig.backend.Push(keys::Esc);
  rig.backend.Push(keys::Enter);
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  EXPECT_TRUE(OnDesktop(dialog));
  EXPECT_EQ(std::count(probe->broadcasts.begin(), probe->broadcasts.end(), cmDefault), 1);
  // Alt+X is absent from the list: it became the command that ends Run without reaching the probe.
  EXPECT_EQ(probe->keys, (std::vector<uint16_t>{kbEsc, kbEnter}));
  // cmCancel from Esc was not taken by the window: it reached the application.
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmCancel}));
}

TEST(DialogTest, ModalDialogRunFromACommandHandler) {
  Rig rig;
  TestApp app(
      rig, TMenu{},
      {TStatusDef{
          0, 0xFFFF, {TStatusItem{"~F2~ Ask", kbF2, 150}, TStatusItem{"", kbAltX, cmQuit}}}});
  DeskTop->Insert(new TDialog(TRect(0, 0, 60, 20), "Main"));
  uint16_t answer = 0;
  VideoBuffer during;
  // Runs inside the handling of command 150, so the inner loop reads the same script as Run: it
  // takes the snapshot, the first Alt+X and Esc, and leaves the last Alt+X to end Run.
  app.onCommand = [&](uint16_t command) {
    if (command != 150) return;
    auto* box = new TDialog(TRect(20, 7, 60, 16), "Question");
    answer = DeskTop->ExecView(box);
    delete box;
  };
  const VideoBuffer before = rig.screen;
  rig.backend.Push(keys::F(2));
  rig.backend.PushAction([&] { during = rig.screen; });
  rig.backend.Push(keys::Alt('x'));  // a status key, but the modal dialog does not quit on it
  rig.backend.Push(keys::Esc);
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  EXPECT_EQ(answer, cmCancel);
  EXPECT_EQ(TextRows(during, TRect(20, 8, 60, 9))[0], "╔═[■]══════════ Question ══════════════╗");
  for (int y = 0; y < 25; ++y) EXPECT_EQ(rig.screen.RowBytes(y), before.RowBytes(y)) << y;
}

TEST(DialogTest, CloseIconClosesANonModalWindow) {
  Rig rig;
  TestApp app(rig);
  auto* window = new TWindow(TRect(10, 5, 40, 12), "Closable", 1);
  DeskTop->Insert(window);
  // Kept for its address only; the window must not be used through it after the click.
  const TView* gone = window;
  rig.backend.PushClick(13, 6);
  rig.backend.PushAction([&] { EXPECT_FALSE(OnDesktop(gone)); });
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  EXPECT_EQ(DeskTop->Current, nullptr);
}

TEST(DialogTest, DraggingTheTitleMovesAWindowUnlessMovingIsOff) {
  for (bool movable : {true, false}) {
    Rig rig;
    TestApp app(rig);
    auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Drag");
    if (!movable) dialog->Flags &= uint8_t(~wfMove);
    DeskTop->Insert(dialog);
    rig.backend.PushMouse(InputKind::MouseDown, 20, 6, kLeftButton);
    rig.backend.PushMouse(InputKind::MouseMove, 23, 8, kLeftButton);
    rig.backend.PushMouse(InputKind::MouseMove, 25, 9, kLeftButton);
    rig.backend.PushMouse(InputKind::MouseUp, 25, 9, 0);
    rig.backend.Push(keys::Alt('x'));
    app.Run();
    // The drag adds the pointer's whole travel to the origin: from (20,6) to (25,9) is 5 right and
    // 3 down, so (10,5) becomes (15,8). On the screen that is row 9, where the frame's corner is
    // looked for below.
    const TPoint expected = movable ? TPoint{15, 8} : TPoint{10, 5};
    EXPECT_EQ(dialog->Origin, expected) << movable;
    if (movable) {
      EXPECT_EQ(TextRows(rig.screen, TRect(15, 9, 17, 10))[0], "╔═");
      EXPECT_EQ(rig.screen.at(10, 6).ch, 0xB0);  // the old place shows the desktop again
    }
  }
}

}  // namespace
}  // namespace wex::test
