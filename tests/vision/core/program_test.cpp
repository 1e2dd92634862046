// The program: its event loop with idle passes, the mapping of keyboard and mouse input
// to events, the hardware cursor, command enabling, windows by number, and programs
// created one after another.
#include <gtest/gtest.h>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/window.h"

namespace wex::test {
namespace {

// Runs a real application on a scripted backend and checks what its event loop makes of the input.
// ProbeRig puts a focused probe into window number 1; queued input becomes events, which end up in
// the probe's keys and mice or its onEvent hook, while commands are collected by the application.
// Changes and checks in the middle of a run are queued as actions, and a script has to end in a
// quit or Run throws. Tests that need an empty desktop or control over the program's lifetime
// build Rig and TestApp themselves.
struct ProbeRig {
  Rig rig;
  TestApp app{rig};
  TWindow* window = new TWindow(TRect(10, 3, 50, 13), "Probe", 1);
  ProbeView* probe = new ProbeView(TRect(2, 2, 12, 3), 'P');
  ProbeRig() {
    window->Insert(probe);
    DeskTop->Insert(window);
  }
};

TEST(ProgramTest, OneIdlePassBeforeEachInputEventAndHandleEventSeesIt) {
  ProbeRig r;
  // Starts at -1 so that an action that never ran cannot pass for a count of zero.
  int idlesBeforeFirstKey = -1;
  r.rig.backend.PushAction([&] { idlesBeforeFirstKey = r.app.idles; });
  r.rig.backend.Push(keys::Char('a'));
  r.rig.backend.Push(keys::Char('b'));
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  EXPECT_EQ(idlesBeforeFirstKey, 1);
  // One pass each for a, b and Alt+X; the queued action adds none.
  EXPECT_EQ(r.app.idles, 3);
  EXPECT_EQ(r.app.nothingEvents, 3);
  EXPECT_EQ(r.probe->keys, (std::vector<uint16_t>{uint16_t('a'), uint16_t('b')}));
  EXPECT_EQ(r.rig.backend.pending(), 0u);
}

TEST(ProgramTest, AScriptThatDoesNotQuitRunsOut) {
  ProbeRig r;
  r.rig.backend.Push(keys::Char('a'));
  EXPECT_THROW(r.app.Run(), ScriptExhausted);
  // One pass before the key and one before the fetch that finds the script empty.
  EXPECT_EQ(r.app.idles, 2);
}

TEST(ProgramTest, PutEventComesBeforeInputAndBeforeTheIdlePass) {
  ProbeRig r;
  TEvent e;
  e.What = evCommand;
  // Commands above 255 cannot be disabled, so 300 gets through whatever the command set holds.
  e.Message.Command = 300;
  r.app.PutEvent(e);
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  EXPECT_EQ(r.app.commands, (std::vector<uint16_t>{300}));
}

TEST(ProgramTest, KeysArriveWithTheirCodes) {
  ProbeRig r;
  std::vector<TEvent> seen;
  r.probe->onEvent = [&](TEvent& e) {
    if (e.What == evKeyDown) seen.push_back(e);
  };
  struct KeyCase {
    KeyInput key;
    uint16_t keyCode;
    uint8_t shift;
  };
  const KeyCase cases[] = {
      {keys::Char('a'), 0x0061, 0},
      {keys::Enter, kbEnter, 0},
      {keys::Esc, kbEsc, 0},
      {keys::Ctrl('o'), kbCtrlO, kCtrlShift},
      {keys::Alt('c'), kbAltC, kAltShift},
      {keys::Shifted(keys::Left), kbLeft, kShiftLeft},
      {keys::F(7), kbF7, 0},
      {keys::Del, kbDel, 0},
  };
  for (const KeyCase& c : cases) r.rig.backend.Push(c.key);
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  // Equal sizes also show that Alt+X never reached the probe. The assertion must stop the test on
  // a mismatch, since the loop below indexes both lists together.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].KeyDown.KeyCode, cases[i].keyCode) << i;
    EXPECT_EQ(seen[i].KeyDown.CharCode, cases[i].key.charCode) << i;
    EXPECT_EQ(seen[i].KeyDown.ScanCode, cases[i].key.scanCode) << i;
    EXPECT_EQ(seen[i].KeyDown.ShiftState, cases[i].shift) << i;
  }
}

TEST(ProgramTest, EveryMouseButtonArrivesAsMouseEvents) {
  ProbeRig r;
  // The probe is at window (2, 2): screen column 12, row 1 + 3 + 2 = 6.
  r.rig.backend.PushMouse(InputKind::MouseDown, 13, 6, kRightButton);
  r.rig.backend.PushMouse(InputKind::MouseUp, 13, 6, 0);
  r.rig.backend.PushMouse(InputKind::MouseDown, 14, 6, kMiddleButton);
  r.rig.backend.PushMouse(InputKind::MouseUp, 14, 6, 0);
  r.rig.backend.PushMouse(InputKind::MouseDown, 15, 6, kLeftButton, true);
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  // Two full clicks and one press without a release make five events.
  ASSERT_EQ(r.probe->mice.size(), 5u);
  const uint16_t whats[] = {evMouseDown, evMouseUp, evMouseDown, evMouseUp, evMouseDown};
  const uint8_t buttons[] = {mbRightButton, 0, mbMiddleButton, 0, mbLeftButton};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(r.probe->mice[i].What, whats[i]) << i;
    EXPECT_EQ(r.probe->mice[i].Mouse.Buttons, buttons[i]) << i;
  }
  EXPECT_EQ(r.probe->mice[0].Mouse.Where, (TPoint{13, 6}));
  // The probe starts at screen (12, 6), so (13, 6) is (1, 0) in its own coordinates.
  EXPECT_EQ(r.probe->MakeLocal(r.probe->mice[0].Mouse.Where), (TPoint{1, 0}));
  EXPECT_TRUE(r.probe->mice[4].Mouse.Double);
}

TEST(ProgramTest, HardwareCursorFollowsTheFocusedView) {
  ProbeRig r;
  std::vector<Cursor> shots;
  // Queues a snapshot rather than taking one, so each call records the cursor at its own place in
  // the script.
  auto shoot = [&] { r.rig.backend.PushAction([&] { shots.push_back(r.rig.screen.cursor()); }); };
  shoot();  // no cursor shown
  r.rig.backend.PushAction([&] {
    r.probe->ShowCursor();
    r.probe->SetCursor(3, 0);
  });
  // A key between a change and its snapshot takes the loop round once more, so that the cursor is
  // brought up to date before it is read.
  r.rig.backend.Push(keys::Char('a'));
  shoot();
  r.rig.backend.PushAction([&] { r.probe->BlockCursor(); });
  r.rig.backend.Push(keys::Char('a'));
  shoot();
  // Created outside the actions because two of them use it.
  auto* cover = new TDialog(TRect(0, 0, 30, 10), "Cover");
  r.rig.backend.PushAction([&] {
    r.probe->NormalCursor();
    DeskTop->Insert(cover);  // takes the focus
  });
  r.rig.backend.Push(keys::Char('a'));
  shoot();
  r.rig.backend.PushAction([&] {
    cover->Flags = 0;
    // With the cover no longer selectable, MakeFirst can raise it without taking the focus from
    // the probe.
    cover->Options &= uint16_t(~ofSelectable);
    r.window->Select();  // focused again, on top
    cover->MakeFirst();  // and covered again
  });
  r.rig.backend.Push(keys::Char('a'));
  shoot();
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_FALSE(shots[0].visible);
  // Probe at window (2, 2), window at desktop (10, 3): screen (15, 6) for cursor (3, 0).
  EXPECT_EQ(shots[1], (Cursor{15, 6, true, false}));
  EXPECT_EQ(shots[2], (Cursor{15, 6, true, true}));
  EXPECT_FALSE(shots[3].visible);
  EXPECT_TRUE(r.probe->GetState(sfFocused));
  // The cover spans screen columns 0-29 and rows 1-10, which includes the cursor cell (15, 6). A
  // focused view whose cursor cell is covered shows no cursor.
  EXPECT_FALSE(shots[4].visible);
}

TEST(ProgramTest, CommandSetChangesAreBroadcastOnTheNextIdlePass) {
  ProbeRig r;
  int changes = 0;
  r.probe->onEvent = [&](TEvent& e) {
    if (e.What == evBroadcast && e.Message.Command == cmCommandSetChanged) ++changes;
  };
  std::vector<int> seen;
  r.rig.backend.PushAction([&] {
    changes = 0;  // inserting the window enabled the window commands before
    TView::DisableCommand(200);
    TView::DisableCommand(201);
    TView::DisableCommand(200);  // no change
  });
  r.rig.backend.Push(keys::Char('a'));
  r.rig.backend.PushAction([&] {
    seen.push_back(changes);
    TView::EnableCommands(TCommandSet{200, 201});
  });
  r.rig.backend.Push(keys::Char('a'));
  r.rig.backend.PushAction([&] {
    seen.push_back(changes);
    TView::EnableCommand(200);  // already enabled: nothing to broadcast
  });
  r.rig.backend.Push(keys::Char('a'));
  r.rig.backend.PushAction([&] { seen.push_back(changes); });
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  // Disabling 200 and 201 before one idle pass gives a single broadcast, enabling both again gives
  // the second, and enabling 200 once more changes nothing, so the count stays at 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(TView::CommandEnabled(200));
  EXPECT_TRUE(TView::CommandEnabled(300));  // above 255: always enabled
  TView::DisableCommand(300);
  EXPECT_TRUE(TView::CommandEnabled(300));
}

TEST(ProgramTest, WindowCommandsFollowTheSelectedWindow) {
  Rig rig;
  TestApp app(rig);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmNext));
  auto* window = new TWindow(TRect(0, 0, 20, 6), "W", 1);
  DeskTop->Insert(window);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  EXPECT_TRUE(TView::CommandEnabled(cmNext));
  // The window is only taken out of the desktop, so the test still has to delete it.
  DeskTop->Delete(window);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  delete window;
}

TEST(ProgramTest, AltDigitSelectsAWindowByNumber) {
  ProbeRig r;
  auto* second = new TWindow(TRect(30, 5, 60, 15), "Second", 2);
  // Inserted last, the second window is on top and current, so Alt+1 has a real change to make.
  DeskTop->Insert(second);
  bool firstSelected = false;
  r.rig.backend.Push(keys::Alt('1'));
  // Checked before Alt+2 moves the selection away again.
  r.rig.backend.PushAction(
      [&] { firstSelected = DeskTop->Current == r.window && DeskTop->First() == r.window; });
  r.rig.backend.Push(keys::Alt('2'));
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  EXPECT_TRUE(firstSelected);
  EXPECT_EQ(DeskTop->Current, second);
  EXPECT_TRUE(r.probe->keys.empty());
}

TEST(ProgramTest, ProgramsOneAfterAnother) {
  {
    Rig rig;
    TestApp app(rig);
    EXPECT_EQ(Application, &app);
    // Left disabled on purpose: the command set is static in TView, and the second program must
    // nevertheless start with 200 enabled.
    TView::DisableCommand(200);
    DeskTop->Insert(new TDialog(TRect(0, 0, 20, 5), "One"));
  }
  // The inner scope has destroyed the application, which must have cleared these globals.
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(DeskTop, nullptr);
  EXPECT_EQ(MenuBar, nullptr);
  EXPECT_EQ(StatusLine, nullptr);
  {
    Rig rig;
    TestApp app(rig);
    EXPECT_EQ(Application, &app);
    EXPECT_TRUE(TView::CommandEnabled(200));
    EXPECT_EQ(DeskTop->SubViews().size(), 1u);  // the background only
    rig.backend.Push(keys::Alt('x'));
    app.Run();
  }
}

TEST(ProgramTest, ZoomFillsTheDesktopAndRestores) {
  ProbeRig r;
  r.rig.backend.Push(keys::F(5));  // a standard status key: cmZoom
  // The 25 screen rows less the menu bar and the status line leave 23 for the desktop.
  r.rig.backend.PushAction([&] { EXPECT_EQ(r.window->GetBounds(), TRect(0, 0, 80, 23)); });
  r.rig.backend.Push(keys::F(5));
  r.rig.backend.Push(keys::Alt('x'));
  r.app.Run();
  EXPECT_EQ(r.window->GetBounds(), TRect(10, 3, 50, 13));
  // The probe must come back to its old place after the window has grown and shrunk around it.
  EXPECT_EQ(r.probe->GetBounds(), TRect(2, 2, 12, 3));
}

}  // namespace
}  // namespace wex::test
