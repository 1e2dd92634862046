// Focus: the current view of a group, Tab and Shift+Tab in insertion order, insertion
// making the newest selectable view current, mouse focus, and the focus broadcasts.
#include <gtest/gtest.h>

#include "tests/vision/core/core_fixture.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

char FocusedTag(const TGroup* g) {
  const auto* p = dynamic_cast<const ProbeView*>(g->Current);
  return p != nullptr && (p->State & sfFocused) ? p->tag() : '-';
}

// A dialog with probes A..F in insertion order; C is hidden and E disabled.
struct FocusDialog {
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 10), "Focus");
  std::vector<ProbeView*> probes;
  FocusDialog() {
    for (int i = 0; i < 6; ++i) {
      auto* p = new ProbeView(TRect(2, 1 + i, 12, 2 + i), char('A' + i));
      probes.push_back(p);
      if (i == 2) p->State &= uint16_t(~sfVisible);
      if (i == 4) p->State |= sfDisabled;
      dialog->Insert(p);
    }
  }
};

TEST(FocusTest, InsertionMakesTheNewestSelectableViewCurrent) {
  FocusDialog f;
  EXPECT_EQ(f.dialog->Current, f.probes[5]);
  f.dialog->Insert(new TView(TRect(20, 1, 30, 2)));  // not selectable: the current view stays
  EXPECT_EQ(f.dialog->Current, f.probes[5]);
  // "Select next, backwards" after construction lands on the first inserted view.
  f.dialog->SelectNext(false);
  EXPECT_EQ(f.dialog->Current, f.probes[0]);
  delete f.dialog;
}

TEST(FocusTest, TabAndShiftTabFollowInsertionOrderSkippingHiddenAndDisabledViews) {
  Rig rig;
  TestApp app(rig);
  FocusDialog f;
  f.dialog->SelectNext(false);
  DeskTop->Insert(f.dialog);
  ASSERT_EQ(FocusedTag(f.dialog), 'A');
  struct Step {
    KeyInput key;
    char focused;
  };
  const Step steps[] = {
      {keys::Tab, 'B'},      {keys::Tab, 'D'},      {keys::Tab, 'F'},      {keys::Tab, 'A'},
      {keys::ShiftTab, 'F'}, {keys::ShiftTab, 'D'}, {keys::ShiftTab, 'B'}, {keys::ShiftTab, 'A'},
  };
  std::string seen;
  for (const Step& s : steps) {
    rig.backend.Push(s.key);
    rig.backend.PushAction([&] { seen += FocusedTag(f.dialog); });
  }
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  std::string expected;
  for (const Step& s : steps) expected += s.focused;
  EXPECT_EQ(seen, expected);
  // Showing a selectable view makes the topmost one current again; the shown view then
  // takes its turn.
  f.probes[2]->Show();
  EXPECT_EQ(FocusedTag(f.dialog), 'F');
  std::string order;
  for (int i = 0; i < 4; ++i) {
    f.dialog->FocusNext(false);
    order += FocusedTag(f.dialog);
  }
  EXPECT_EQ(order, "ABCD");
}

TEST(FocusTest, OnlyTheCurrentViewIsFocusedAndFocusChangesAreBroadcast) {
  Rig rig;
  TestApp app(rig);
  FocusDialog f;
  f.dialog->SelectNext(false);
  DeskTop->Insert(f.dialog);
  f.probes[0]->broadcasts.clear();
  f.dialog->FocusNext(false);
  int focused = 0;
  for (ProbeView* p : f.probes) focused += (p->State & sfFocused) ? 1 : 0;
  EXPECT_EQ(focused, 1);
  EXPECT_TRUE(f.probes[1]->GetState(sfFocused | sfSelected));
  EXPECT_FALSE(f.probes[0]->GetState(sfSelected));
  EXPECT_EQ(f.probes[0]->broadcasts, (std::vector<uint16_t>{cmReleasedFocus, cmReceivedFocus}));
}

TEST(FocusTest, ClickFocusesASelectableViewAndIsConsumed) {
  Rig rig;
  TestApp app(rig);
  FocusDialog f;
  f.dialog->SelectNext(false);
  DeskTop->Insert(f.dialog);
  // Probe D is at dialog row 4: screen row 5 (the desktop starts on row 1), columns 2..11.
  rig.backend.PushClick(5, 5);
  rig.backend.PushAction([&] { EXPECT_EQ(FocusedTag(f.dialog), 'D'); });
  rig.backend.PushClick(5, 6);  // the disabled probe E takes nothing
  rig.backend.PushAction([&] { EXPECT_EQ(FocusedTag(f.dialog), 'D'); });
  rig.backend.Push(keys::Alt('x'));
  app.Run();
  ASSERT_FALSE(f.probes[3]->mice.empty());
  EXPECT_EQ(f.probes[3]->mice.front().What, evMouseDown);
  EXPECT_TRUE(f.probes[4]->mice.empty());
}

TEST(FocusTest, WindowsOnTheDesktopTakeTheSelectionWhenInsertedAndGiveItBackWhenRemoved) {
  Rig rig;
  TestApp app(rig);
  auto* main = new TDialog(TRect(0, 0, 30, 10), "Main");
  DeskTop->Insert(main);
  EXPECT_TRUE(main->GetState(sfActive | sfFocused));
  auto* progress = new TDialog(TRect(5, 5, 25, 10), "Progress");
  DeskTop->Insert(progress);
  EXPECT_FALSE(main->GetState(sfActive));
  EXPECT_TRUE(progress->GetState(sfActive | sfFocused));
  DeskTop->Delete(progress);
  EXPECT_TRUE(main->GetState(sfActive | sfFocused));
  EXPECT_EQ(DeskTop->Current, main);
  delete progress;
}

}  // namespace
}  // namespace wex::test
