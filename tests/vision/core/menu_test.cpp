// The menu bar and its boxes: opening with F10, Alt+letter and the mouse; moving with the
// arrows; choosing with Enter, hot letters and hot keys; closing with Esc.
#include <gtest/gtest.h>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/menu_box.h"

namespace wex::test {
namespace {

// Runs a whole application with a menu bar from scripts and checks the commands issued, the help
// contexts asked for and the screen drawn. Input is queued in the rig's backend first and consumed
// in order once the event loop runs, so a check in the middle of a script has to be queued as an
// action between two inputs. Each script must end in a quit command, which MenuRig supplies as
// Alt+X. The table tests build a new rig per case, because a menu remembers its last used item.
constexpr uint16_t cmNewFile = 100, cmOpenFile = 101, cmBroken = 103, cmDeep = 104, cmDeeper = 105,
                   cmUndoIt = 110, cmCutIt = 111, cmZoomIt = 120;

// Bar: " File " at columns 1-6, " Edit " 7-12, " View " 13-18. The File box is 17 wide.
TMenu TestMenu() {
  // The order and number of items matter, since the scripts count arrow presses to reach them.
  // Only Open and Exit have a hot key, and only File, of the three titles, has a help context.
  return TMenu{{
      NewSubMenu("~F~ile", 1006,
                 TMenu{{
                     NewItem("~N~ew", "", kbNoKey, cmNewFile, 1100),
                     NewItem("~O~pen...", "F3", kbF3, cmOpenFile, 1101),
                     NewItem("~B~roken", "", kbNoKey, cmBroken, 1103),
                     NewLine(),
                     NewSubMenu("~S~ub", 1200,
                                TMenu{{NewItem("~D~eep", "", kbNoKey, cmDeep, 1104),
                                       NewItem("D~e~eper", "", kbNoKey, cmDeeper, 1105)}}),
                     NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, 1023),
                 }}),
      NewSubMenu("~E~dit", hcNoContext,
                 TMenu{{NewItem("~U~ndo", "", kbNoKey, cmUndoIt, hcNoContext),
                        NewItem("Cu~t~", "", kbNoKey, cmCutIt, hcNoContext)}}),
      NewSubMenu("~V~iew", hcNoContext,
                 TMenu{{NewItem("~Z~oom", "", kbNoKey, cmZoomIt, hcNoContext)}}),
  }};
}

std::vector<TStatusDef> HelpStatus() {
  // The one definition spans all contexts, so F1, F10 and Alt+X keep working whichever menu item
  // is highlighted.
  return {TStatusDef{
      0,
      0xFFFF,
      {TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}, TStatusItem{"~F10~ Menu", kbF10, cmMenu},
       TStatusItem{"~F1~ Help", kbF1, cmHelp}}}};
}

// An application with the test menu over a window with a focused probe.
struct MenuRig {
  // Declared before app, which is built on it, and so destroyed after it.
  Rig rig;
  TestApp app{rig, TestMenu(), HelpStatus()};
  ProbeView* probe = new ProbeView(TRect(2, 2, 12, 3), 'P');
  MenuRig() {
    TView::DisableCommand(cmBroken);
    auto* window = new TDialog(TRect(30, 5, 70, 15), "Work");
    // The probe becomes the dialog's current view here, so it receives the focus as soon as the
    // dialog enters the desktop.
    window->Insert(probe);
    DeskTop->Insert(window);
    app.Idle();  // the menu takes the disabled command over
  }
  // Runs the script, then Alt+X.
  void Run(const std::vector<KeyInput>& keys) {
    // Input that a test pushed earlier stays ahead of these keys. Tests with their own script
    // therefore call Run({}) just to append Alt+X and start the loop.
    for (const KeyInput& k : keys) rig.backend.Push(k);
    rig.backend.Push(keys::Alt('x'));
    app.Run();
  }
};

struct KeyCase {
  const char* name;
  std::vector<KeyInput> keys;
  std::vector<uint16_t> commands;
};

TEST(MenuTest, KeyboardNavigation) {
  const KeyInput F10 = keys::F(10);
  // Opening File highlights New. Three Downs then give Open, Broken and Sub, so the first Enter
  // opens the nested box and the second takes Deep. In the Esc case End and Up reach Sub, Enter
  // and Esc open and close its box, and two Ups pass Broken to Open. In the last case F10 finds
  // View still highlighted, and the second Alt+F finds Open, so both repeat the earlier choice.
  const KeyCase cases[] = {
      {"F10 opens the bar, Enter the box, Enter chooses",
       {F10, keys::Enter, keys::Enter},
       {cmNewFile}},
      {"F10 then Down opens the box", {F10, keys::Down, keys::Enter}, {cmNewFile}},
      {"Alt+letter opens its box", {keys::Alt('f'), keys::Enter}, {cmNewFile}},
      {"Down moves in the box", {keys::Alt('f'), keys::Down, keys::Enter}, {cmOpenFile}},
      {"Up wraps to the last item", {keys::Alt('e'), keys::Up, keys::Enter}, {cmCutIt}},
      {"Down skips the separator",
       {keys::Alt('f'), keys::Down, keys::Down, keys::Down, keys::Enter, keys::Enter},
       {cmDeep}},
      {"End and Home",
       {keys::Alt('f'), keys::End, keys::Up, keys::Home, keys::Down, keys::Enter},
       {cmOpenFile}},
      {"a disabled item is highlighted but not chosen",
       {keys::Alt('f'), keys::Down, keys::Down, keys::Enter, keys::Esc},
       {}},
      {"Right moves to the next menu and opens it",
       {keys::Alt('f'), keys::Right, keys::Enter},
       {cmUndoIt}},
      {"Left wraps to the last menu", {keys::Alt('f'), keys::Left, keys::Enter}, {cmZoomIt}},
      {"Right in the bar wraps around",
       {F10, keys::Right, keys::Right, keys::Right, keys::Enter, keys::Enter},
       {cmNewFile}},
      {"plain hot letter in a box", {keys::Alt('e'), keys::Char('t')}, {cmCutIt}},
      {"plain hot letter in the bar", {F10, keys::Char('v'), keys::Enter}, {cmZoomIt}},
      {"Alt+letter of another menu switches to it",
       {keys::Alt('f'), keys::Alt('v'), keys::Enter},
       {cmZoomIt}},
      {"Alt+letter of the open menu keeps it",
       {keys::Alt('f'), keys::Alt('f'), keys::Down, keys::Enter},
       {cmOpenFile}},
      {"hot key with no menu open", {keys::F(3)}, {cmOpenFile}},
      {"hot key while a menu is open", {keys::Alt('e'), keys::F(3)}, {cmOpenFile}},
      {"Esc in a nested box closes only that box",
       {keys::Alt('f'), keys::End, keys::Up, keys::Enter, keys::Esc, keys::Up, keys::Up,
        keys::Enter},
       {cmOpenFile}},
      {"nested box item chosen",
       {keys::Alt('f'), keys::Char('s'), keys::Down, keys::Enter},
       {cmDeeper}},
      {"the menu remembers the last item used",
       {keys::Alt('v'), keys::Enter, F10, keys::Enter, keys::Enter, keys::Alt('f'), keys::Down,
        keys::Enter, keys::Alt('f'), keys::Enter},
       {cmZoomIt, cmZoomIt, cmOpenFile, cmOpenFile}},
  };
  for (const KeyCase& c : cases) {
    // A rig shared between cases would start with the item remembered from the case before and
    // shift every count of arrow presses.
    MenuRig m;
    m.Run(c.keys);
    EXPECT_EQ(m.app.commands, c.commands) << c.name;
    // -1 means that no title is highlighted, so each script must also leave the bar closed.
    EXPECT_EQ(MenuBar->Current, -1) << c.name;
  }
}

TEST(MenuTest, ChoosingExitEndsTheProgram) {
  MenuRig m;
  m.rig.backend.Push(keys::Alt('f'));
  // Up from New, the first item, wraps to Exit, the last.
  m.rig.backend.Push(keys::Up);
  m.rig.backend.Push(keys::Enter);
  m.app.Run();  // no Alt+X needed
  EXPECT_EQ(m.rig.backend.pending(), 0u);
  // The quit command ends the loop without being recorded, which is also why the Alt+X added by
  // Run never shows in the expected lists.
  EXPECT_TRUE(m.app.commands.empty());
}

TEST(MenuTest, OneEscClosesBoxAndBar) {
  MenuRig m;
  bool boxOpen = false, barClosed = false, focusBack = false;
  m.rig.backend.Push(keys::Alt('f'));
  // An open box is the application's own current view in place of the desktop, so the type of
  // Current tells whether one is open.
  m.rig.backend.PushAction([&] { boxOpen = dynamic_cast<TMenuBox*>(m.app.Current) != nullptr; });
  m.rig.backend.Push(keys::Esc);
  m.rig.backend.PushAction([&] {
    // Both are needed: the bar has no highlighted title and the desktop is current in the
    // application again.
    barClosed = MenuBar->Current == -1 && m.app.Current == DeskTop;
    focusBack = m.probe->GetState(sfFocused);
  });
  m.rig.backend.Push(keys::Char('q'));
  m.Run({});
  EXPECT_TRUE(boxOpen);
  EXPECT_TRUE(barClosed);
  EXPECT_TRUE(focusBack);
  // The Esc went to the menus only; the next key reached the focused view.
  EXPECT_EQ(m.probe->keys, (std::vector<uint16_t>{uint16_t('q')}));
  // These cells lie under the File box (columns 0-16, rows 1-8), so the desktop pattern shows that
  // closing the box restored what it covered.
  EXPECT_EQ(TextRows(m.rig.screen, TRect(0, 2, 10, 3))[0], "░░░░░░░░░░");
}

TEST(MenuTest, EscInTheBarAloneClosesIt) {
  MenuRig m;
  m.Run({keys::F(10), keys::Esc, keys::Char('q')});
  EXPECT_EQ(m.probe->keys, (std::vector<uint16_t>{uint16_t('q')}));
}

struct MouseCase {
  const char* name;
  std::vector<InputEvent> events;
  std::vector<uint16_t> commands;
};

InputEvent Down(int x, int y) {
  return InputEvent::OfMouse(InputKind::MouseDown, {x, y, kLeftButton, false});
}
// The button mask gives the buttons still held, so it is 0 on release, while a drag keeps the left
// button set.
InputEvent Up(int x, int y) {
  return InputEvent::OfMouse(InputKind::MouseUp, {x, y, 0, false});
}
InputEvent Drag(int x, int y) {
  return InputEvent::OfMouse(InputKind::MouseMove, {x, y, kLeftButton, false});
}

TEST(MenuTest, MouseNavigation) {
  // File box at columns 0-16, rows 1-8: New row 2, Open row 3, Broken row 4.
  // Edit box from column 6: Undo row 2, Cut row 3.
  const MouseCase cases[] = {
      {"click a title, then an item", {Down(9, 0), Up(9, 0), Down(10, 3), Up(10, 3)}, {cmCutIt}},
      {"press on a title, drag to an item, release",
       {Down(3, 0), Drag(4, 2), Drag(4, 3), Up(4, 3)},
       {cmOpenFile}},
      {"drag along the bar to another menu",
       {Down(3, 0), Drag(9, 0), Drag(9, 2), Up(9, 2)},
       {cmUndoIt}},
      {"click another title while a box is open",
       {Down(3, 0), Up(3, 0), Down(15, 0), Up(15, 0), Down(16, 2), Up(16, 2)},
       {cmZoomIt}},
      {"click outside closes the menus", {Down(3, 0), Up(3, 0), Down(50, 20), Up(50, 20)}, {}},
      {"release on a disabled item chooses nothing",
       {Down(3, 0), Drag(4, 4), Up(4, 4), Down(50, 20), Up(50, 20)},
       {}},
  };
  for (const MouseCase& c : cases) {
    MenuRig m;
    for (const InputEvent& e : c.events) m.rig.backend.Push(e);
    // Queued after the events and before Alt+X, so it sees the state the mouse alone has left.
    m.rig.backend.PushAction(
        [&] { EXPECT_EQ(MenuBar->Current, -1) << c.name << ": menus still open"; });
    m.Run({});
    EXPECT_EQ(m.app.commands, c.commands) << c.name;
  }
}

TEST(MenuTest, HelpContextFollowsTheHighlightedItem) {
  struct HelpCase {
    const char* name;
    std::vector<KeyInput> keys;
    uint16_t context;
  };
  // Each script presses F1 once, so exactly one context is recorded. Two Escs end the nested case:
  // one for the Sub box, one for the File box and the bar. Undo and Edit both have hcNoContext,
  // and that is the result rather than the 777 of the probe behind the menu.
  const HelpCase cases[] = {
      {"focused view", {keys::F(1)}, 777},
      {"bar title highlighted", {keys::F(10), keys::F(1), keys::Esc}, 1006},
      {"box item highlighted", {keys::Alt('f'), keys::Down, keys::F(1), keys::Esc}, 1101},
      {"nested item highlighted",
       {keys::Alt('f'), keys::Char('s'), keys::Down, keys::F(1), keys::Esc, keys::Esc},
       1105},
      {"item without a context: the enclosing menu's",
       {keys::Alt('e'), keys::F(1), keys::Esc},
       hcNoContext},
  };
  for (const HelpCase& c : cases) {
    MenuRig m;
    m.probe->HelpCtx = 777;
    m.Run(c.keys);
    EXPECT_EQ(m.app.helpContexts, (std::vector<uint16_t>{c.context})) << c.name;
    // With the menus closed the context comes from the focused probe again.
    EXPECT_EQ(m.app.GetHelpCtx(), 777) << c.name;
  }
}

TEST(MenuTest, ItemsFollowTheCommandSet) {
  MenuRig m;
  VideoBuffer disabled, enabled;
  m.rig.backend.PushAction([&] { TView::DisableCommand(cmOpenFile); });
  m.rig.backend.Push(keys::F(3));  // the idle pass before it updated the menu: nothing happens
  m.rig.backend.Push(keys::Alt('f'));
  // Copied while the box is open, because the screen goes on changing until the loop ends.
  m.rig.backend.PushAction([&] { disabled = m.rig.screen; });
  m.rig.backend.Push(keys::Esc);
  m.rig.backend.PushAction([&] { TView::EnableCommand(cmOpenFile); });
  m.rig.backend.Push(keys::Char('x'));  // an idle pass follows this key
  m.rig.backend.Push(keys::Alt('f'));
  m.rig.backend.PushAction([&] { enabled = m.rig.screen; });
  m.rig.backend.Push(keys::Esc);
  m.rig.backend.Push(keys::F(3));
  m.Run({});
  // F3 is pressed twice, but only the press after the command was enabled again issues it.
  EXPECT_EQ(m.app.commands, (std::vector<uint16_t>{cmOpenFile}));
  const std::map<uint8_t, char> legend{
      {0x70, 'n'}, {0x74, 'h'}, {0x78, 'd'}, {0x20, 'S'}, {0x24, 'H'}};
  // Thirteen cells of the Open row, inside the box. New is highlighted, so Open shows its
  // unselected colours: a disabled item is uniform and loses the colour of its hot letter, an
  // enabled one has it at the second cell, after a leading blank.
  EXPECT_EQ(AttrRows(disabled, TRect(2, 3, 15, 4), legend)[0], "ddddddddddddd");
  EXPECT_EQ(AttrRows(enabled, TRect(2, 3, 15, 4), legend)[0], "nhnnnnnnnnnnn");
  EXPECT_EQ(AttrRows(enabled, TRect(2, 4, 15, 5), legend)[0], "ddddddddddddd");  // still disabled
}

}  // namespace
}  // namespace wex::test
