// The status line: its keys come before the focused view, its items answer the mouse, and
// the definition shown follows the current help context.
#include <gtest/gtest.h>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// Checks which input the status line takes, which command it turns into and what is left for the
// focused view. StatusRig builds an application with given definitions and a focused probe, so a
// key that matches a shown item appears in the application's commands and any other in the probe's
// keys. The mouse tests work on screen row 24, where the status line lies. The definition in use
// changes during an idle pass, so a new help context takes effect only after the next input.
constexpr uint16_t cmSave = 130, cmLoad = 131, cmLow = 140, cmHigh = 141;

// Items: " F2 Save " columns 0-8, " F4 Load " 9-17, " Alt-X Exit " 18-29.
std::vector<TStatusDef> TwoItems() {
  // Each text has a blank on both sides, and these belong to the item: "F2 Save" has 7 characters
  // and takes 9 columns, 0 to 8.
  return {
      TStatusDef{0,
                 0xFFFF,
                 {TStatusItem{"~F2~ Save", kbF2, cmSave}, TStatusItem{"~F4~ Load", kbF4, cmLoad},
                  TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}, TStatusItem{"", kbF6, cmNext}}}};
}

struct StatusRig {
  Rig rig;
  TestApp app;
  ProbeView* probe = new ProbeView(TRect(2, 2, 12, 3), 'P');
  // The rig is declared before app and must stay so, because app is built on it.
  explicit StatusRig(std::vector<TStatusDef> defs) : app(rig, TMenu{}, std::move(defs)) {
    auto* window = new TDialog(TRect(30, 5, 70, 15), "Work");
    window->Insert(probe);
    DeskTop->Insert(window);
  }
};

TEST(StatusLineTest, ItsKeysComeBeforeTheFocusedView) {
  StatusRig s(TwoItems());
  // F5 is in none of these items, so it has to arrive at the probe like the plain letter.
  for (KeyInput k : {keys::F(2), keys::Char('a'), keys::F(4), keys::F(5)}) s.rig.backend.Push(k);
  s.rig.backend.Push(keys::Alt('x'));
  s.app.Run();
  EXPECT_EQ(s.app.commands, (std::vector<uint16_t>{cmSave, cmLoad}));
  EXPECT_EQ(s.probe->keys, (std::vector<uint16_t>{uint16_t('a'), kbF5}));
}

TEST(StatusLineTest, DisabledCommandsAreNotIssued) {
  StatusRig s(TwoItems());
  TView::DisableCommand(cmSave);
  s.rig.backend.Push(keys::F(2));
  // Column 3 is inside Save (0-8), so both the key and the mouse are tried on the disabled
  // command.
  s.rig.backend.PushClick(3, 24);
  s.rig.backend.Push(keys::F(4));
  s.rig.backend.Push(keys::Alt('x'));
  s.app.Run();
  EXPECT_EQ(s.app.commands, (std::vector<uint16_t>{cmLoad}));
  const std::map<uint8_t, char> legend{{0x70, 'n'}, {0x74, 'h'}, {0x78, 'd'}};
  // The nine cells of Save are all in the disabled colour, its key included. Load follows with a
  // blank, the two highlighted cells of "F4" and six normal ones.
  EXPECT_EQ(AttrRows(s.rig.screen, TRect(0, 24, 18, 25), legend)[0], "dddddddddnhhnnnnnn");
}

TEST(StatusLineTest, InvisibleItemsKeepTheirKeys) {
  StatusRig s(TwoItems());
  s.rig.backend.Push(keys::F(6));
  s.rig.backend.Push(keys::Alt('x'));
  s.app.Run();
  EXPECT_TRUE(s.probe->keys.empty());  // F6 became cmNext, which the desktop took
  EXPECT_TRUE(s.app.commands.empty());
}

TEST(StatusLineTest, MouseReleaseOverAnItemIssuesItsCommand) {
  struct MouseCase {
    const char* name;
    // Only the column of the release decides: pressing at 4 (Save) and releasing at 12 (Load,
    // 9-17) issues cmLoad, and releasing at 60, past the last item, issues nothing.
    int pressX, releaseX;
    std::vector<uint16_t> commands;
  };
  const MouseCase cases[] = {
      {"click on an item", 4, 4, {cmSave}},
      {"press on one item, release on another", 4, 12, {cmLoad}},
      {"release beyond the items", 4, 60, {}},
      {"click beyond the items", 50, 50, {}},
      {"click the blank after the text of an item", 8, 8, {cmSave}},
  };
  for (const MouseCase& c : cases) {
    StatusRig s(TwoItems());
    s.rig.backend.PushMouse(InputKind::MouseDown, c.pressX, 24, kLeftButton);
    // A move halfway between the two columns makes the pointer pass other places on the way, for
    // instance 32, already beyond the items, between 4 and 60.
    s.rig.backend.PushMouse(InputKind::MouseMove, (c.pressX + c.releaseX) / 2, 24, kLeftButton);
    s.rig.backend.PushMouse(InputKind::MouseUp, c.releaseX, 24, 0);
    s.rig.backend.Push(keys::Alt('x'));
    s.app.Run();
    EXPECT_EQ(s.app.commands, c.commands) << c.name;
    // The probe must see none of these events, not even the release.
    EXPECT_TRUE(s.probe->mice.empty()) << c.name;
  }
}

// A program whose event fetch drops presses of any button but the left one alone.
class LeftOnlyApp : public TestApp {
 public:
  using TestApp::TestApp;
  void GetEvent(TEvent& event) override {
    TestApp::GetEvent(event);
    // The comparison is exact, so left and right pressed together are dropped too. Releases pass
    // unchanged.
    if (event.What == evMouseDown && event.Mouse.Buttons != mbLeftButton) event.What = evNothing;
  }
};

TEST(StatusLineTest, OtherButtonsPassTheProgramsEventFetchFirst) {
  Rig rig;
  LeftOnlyApp app(rig, TMenu{}, TwoItems());
  rig.backend.PushMouse(InputKind::MouseDown, 3, 24, kRightButton);
  rig.backend.PushMouse(InputKind::MouseUp, 3, 24, 0);
  rig.backend.PushMouse(InputKind::MouseDown, 12, 24, kMiddleButton);
  rig.backend.PushMouse(InputKind::MouseUp, 12, 24, 0);
  rig.backend.PushMouse(InputKind::MouseDown, 12, 24, kLeftButton | kRightButton);
  rig.backend.PushMouse(InputKind::MouseUp, 12, 24, 0);
  rig.backend.PushClick(12, 24);
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  // Of the four presses only the last is the left button alone, so one command is issued although
  // the others were also made over items.
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmLoad}));
}

TEST(StatusLineTest, DefinitionFollowsTheHelpContext) {
  const std::vector<TStatusDef> defs{
      TStatusDef{0, 99, {TStatusItem{"~F2~ Low", kbF2, cmLow}, TStatusItem{"", kbAltX, cmQuit}}},
      TStatusDef{
          100, 199, {TStatusItem{"~F3~ High", kbF3, cmHigh}, TStatusItem{"", kbAltX, cmQuit}}},
  };
  StatusRig s(defs);
  std::string low, high;
  s.rig.backend.PushAction([&] { low = s.rig.screen.RowText(24).substr(0, 10); });
  s.rig.backend.Push(keys::F(3));  // not in the shown definition
  s.rig.backend.PushAction([&] { s.probe->HelpCtx = 150; });
  s.rig.backend.Push(keys::F(2));  // still the low definition: the idle pass comes after this key
  s.rig.backend.PushAction([&] { high = s.rig.screen.RowText(24).substr(0, 10); });
  s.rig.backend.Push(keys::F(2));
  s.rig.backend.Push(keys::F(3));
  s.rig.backend.PushAction([&] { s.probe->HelpCtx = 500; });  // no definition matches
  s.rig.backend.Push(keys::F(2));
  s.rig.backend.Push(keys::F(3));
  s.rig.backend.Push(keys::Alt('x'));  // no definition: Alt+X is not a status key any more
  s.rig.backend.PushAction([&] { s.probe->HelpCtx = 0; });
  // This key makes room for the idle pass that brings the low definition back; only then is the
  // following Alt+X a status key again and ends the run.
  s.rig.backend.Push(keys::Char('z'));
  s.rig.backend.Push(keys::Alt('x'));
  s.app.Run();
  EXPECT_EQ(low, " F2 Low   ");
  EXPECT_EQ(high, " F3 High  ");
  EXPECT_EQ(s.app.commands, (std::vector<uint16_t>{cmLow, cmHigh}));
  // The first F3 meets the low definition and the second F2 the high one, so both go to the probe.
  // After context 500 is set, the next F2 still meets the high definition, and F3 and Alt+X meet
  // none at all.
  EXPECT_EQ(s.probe->keys, (std::vector<uint16_t>{kbF3, kbF2, kbF2, kbF3, kbAltX, uint16_t('z')}));
}

TEST(StatusLineTest, HintFollowsTheItems) {
  class HintLine : public TStatusLine {
   public:
    using TStatusLine::TStatusLine;
    // Only context 0 has a hint.
    std::string Hint(uint16_t helpCtx) override { return helpCtx == 0 ? "Ready" : ""; }
  };
  Rig rig;
  TestApp app(rig);
  auto* line = new HintLine(TRect(0, 0, 30, 1),
                            {TStatusDef{0, 0xFFFF, {TStatusItem{"~F2~ Save", kbF2, 130}}}});
  // The group puts the line on screen row 10, away from the application's own status line.
  auto* group = new TGroup(TRect(0, 10, 30, 11));
  group->Insert(line);
  app.Insert(group);
  // The hint follows the items after a separator, and blanks fill the rest of the 30 columns. No
  // event loop is run, so insertion alone must have drawn the line.
  EXPECT_EQ(TextRows(rig.screen, TRect(0, 10, 30, 11))[0], " F2 Save │ Ready              ");
}

}  // namespace
}  // namespace wex::test
