/*
 * Checks how TButton draws itself, reacts to mouse and keys and hands the default role around.
 * Build puts two buttons and an input line into a dialog; the tests then queue input or call the
 * views directly, and compare the screen cells and the commands that came out. Tables that need a
 * fresh start replace app and call Build again for each case, while DefaultHandOver lets its steps
 * build on one another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "controls_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/input_line.h"

namespace wex::test {
namespace {

constexpr uint16_t cmLeft = 100;
constexpr uint16_t cmRight = 101;

// Shadow 0x70, normal 0x20, default 0x2B, focused 0x2F, shortcut 0x2E, disabled 0x78.
const Legend kButtonColours = {{'s', 0x70}, {'n', 0x20}, {'d', 0x2B}, {'f', 0x2F}, {'k', 0x2E}, {'x', 0x78}};

// The pointers are set by Build, so a test that replaces app must call it again before it uses
// them.
class ButtonTest : public ControlsTest {
 public:
  // A dialog at screen (0, 1) with an input line and, at dialog (2, 2) and (14, 2), the
  // buttons "O~K~" (bfDefault) and "~N~ext".
  void Build(uint8_t leftFlags = bfDefault) {
    // The dialog begins at screen row 1, so a view at dialog row 2 is found at screen row 3, while
    // the columns are the same in both.
    dialog = NewDialog(TRect(0, 0, 30, 8));
    line = new TInputLine(TRect(2, 5, 20, 6), 20);
    dialog->Insert(line);
    left = new TButton(TRect(2, 2, 12, 4), "O~K~", cmLeft, leftFlags);
    dialog->Insert(left);
    right = new TButton(TRect(14, 2, 24, 4), "~N~ext", cmRight, bfNormal);
    dialog->Insert(right);
    // Moves the focus off the buttons, so that tests begin with the bfDefault button as the
    // default one and typed letters going into the line.
    line->Focus();
  }
  // The button of dialog column x as the screen shows it.
  Rows ButtonText(int x) const { return TextRows(screen, TRect(x, 3, x + 10, 5)); }
  // The lower right corner of a TRect is exclusive: x + 10 and 5 cover the ten columns and the two
  // rows, 3 and 4, of a button.
  Rows ButtonAttrs(int x) const { return AttrRows(screen, TRect(x, 3, x + 10, 5), kButtonColours); }

  TDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  TButton* left = nullptr;
  TButton* right = nullptr;
};

TEST_F(ButtonTest, FaceTitleAndShadowInEachState) {
  struct Case {
    const char* name;
    std::function<void(ButtonTest&)> setup;
    int x;  // which button
    Rows text;
    Rows attrs;
  };
  // Of the ten cells in the upper row the first and last have the shadow colour, and the face
  // fills the eight between. "Next" has four letters, so two blanks go on either side and N stands
  // in cell 3, where the k is. A disabled button shows its hot letter in the disabled colour too.
  const Case cases[] = {
      {"normal", [](ButtonTest&) {}, 14, {"   Next  ▄", "  ▀▀▀▀▀▀▀▀"}, {"snnknnnnns", "ssssssssss"}},
      {"default while no button is focused", [](ButtonTest&) {}, 2, {"    OK   ▄", "  ▀▀▀▀▀▀▀▀"},
       {"sddddkddds", "ssssssssss"}},
      {"focused", [](ButtonTest& t) { t.right->Focus(); }, 14, {"   Next  ▄", "  ▀▀▀▀▀▀▀▀"},
       {"sffkfffffs", "ssssssssss"}},
      {"the default button while another is focused", [](ButtonTest& t) { t.right->Focus(); }, 2,
       {"    OK   ▄", "  ▀▀▀▀▀▀▀▀"}, {"snnnnknnns", "ssssssssss"}},
      {"disabled", [](ButtonTest& t) {
         TView::DisableCommand(cmRight);
         TEvent e;
         // No event loop runs in this test, so the broadcast that tells the button about the
         // changed command set is sent by hand.
         e.What = evBroadcast;
         e.Message.Command = cmCommandSetChanged;
         t.dialog->HandleEvent(e);
       },
       14, {"   Next  ▄", "  ▀▀▀▀▀▀▀▀"}, {"sxxxxxxxxs", "ssssssssss"}},
      {"odd-length title: the extra blank goes right", [](ButtonTest& t) {
         // Setting Title or Flags changes the field alone; DrawView brings it to the screen.
         t.right->Title = "~A~bc";
         t.right->DrawView();
       },
       14, {"   Abc   ▄", "  ▀▀▀▀▀▀▀▀"}, {"snnknnnnns", "ssssssssss"}},
      {"left-justified title", [](ButtonTest& t) {
         t.left->Flags |= bfLeftJust;
         t.left->DrawView();
       },
       2, {"  OK     ▄", "  ▀▀▀▀▀▀▀▀"}, {"sddkddddds", "ssssssssss"}},
  };
  for (const Case& c : cases) {
    // The old app is destroyed first. Assigning directly would construct the new one while the old
    // one still exists on the same screen and keyboard. Later cases expect the right button
    // enabled again, so the command disabled in one case must not carry over.
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build();
    c.setup(*this);
    EXPECT_EQ(ButtonText(c.x), c.text) << c.name << Show(ButtonText(c.x));
    EXPECT_EQ(ButtonAttrs(c.x), c.attrs) << c.name << Show(ButtonAttrs(c.x));
  }
}

TEST_F(ButtonTest, PressedLookWhileTheMouseIsHeldAndPressOnRelease) {
  Build();
  Rows text, attrs;
  // The whole gesture is queued before Pump runs. Screen (18, 3) is cell 4 of the upper row of the
  // right button, on its face.
  backend.PushMouse(InputKind::MouseDown, 18, 3, kLeftButton);
  // Runs between press and release, the one moment at which the pressed look is on the screen;
  // after Pump the button is drawn normally again.
  backend.PushAction([&] {
    text = ButtonText(14);
    attrs = ButtonAttrs(14);
  });
  backend.PushMouse(InputKind::MouseUp, 18, 3, 0);
  Pump();
  // Shifted one column right, no shadow glyphs; the focus stayed on the input line.
  EXPECT_EQ(text, (Rows{"    Next  ", "          "})) << Show(text);
  EXPECT_EQ(attrs, (Rows{"ssnnknnnnn", "ssssssssss"})) << Show(attrs);
  EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{cmRight}));
  EXPECT_TRUE(line->GetState(sfFocused));
  EXPECT_EQ(ButtonText(14), (Rows{"   Next  ▄", "  ▀▀▀▀▀▀▀▀"}));
}

TEST_F(ButtonTest, MouseReleasedOutsideTheFaceDoesNotPress) {
  Build();
  backend.PushMouse(InputKind::MouseDown, 18, 3, kLeftButton);
  // Row 6 lies below the button, which covers rows 3 and 4. The button is held when the pointer
  // leaves, and the release there must not count as a press.
  backend.PushMouse(InputKind::MouseMove, 18, 6, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 18, 6, 0);
  Pump();
  EXPECT_TRUE(TakeCommands().empty());
  // A click on the shadow does nothing either.
  Click(TPoint{23, 3});
  // The click before hit the last column, 14 + 9 = 23; this one hits the lower row, which is all
  // shadow.
  Click(TPoint{16, 4});
  EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(ButtonTest, GrabFocusButtonTakesTheFocusOnClick) {
  Build();
  // Without this flag a click leaves the focus where it was, as the test of the pressed look
  // shows.
  right->Flags |= bfGrabFocus;
  Click(TPoint{18, 3});
  EXPECT_TRUE(right->GetState(sfFocused));
  EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{cmRight}));
}

TEST_F(ButtonTest, DefaultHandOver) {
  Build();
  // The steps run in order on the same dialog, each starting from the focus the one before left
  // behind, so they cannot be reordered freely.
  struct Step {
    const char* name;
    std::function<void(ButtonTest&)> act;
    bool leftDefault;
    bool rightDefault;
    uint16_t enterCommand;  // what Enter presses then (0: nothing)
  };
  // The default role follows the focus from button to button and returns to the bfDefault button
  // when a view that is no button gets the focus. Enter must press whichever button has the role
  // at that time.
  const Step steps[] = {
      {"start: the bfDefault button", [](ButtonTest&) {}, true, false, cmLeft},
      {"another button takes the focus", [](ButtonTest& t) { t.right->Focus(); }, false, true, cmRight},
      {"the focus goes back to the input line", [](ButtonTest& t) { t.line->Focus(); }, true, false, cmLeft},
      {"the bfDefault button itself focused", [](ButtonTest& t) { t.left->Focus(); }, true, false, cmLeft},
      {"from it to the other one", [](ButtonTest& t) { t.right->Focus(); }, false, true, cmRight},
  };
  for (const Step& s : steps) {
    s.act(*this);
    EXPECT_EQ(left->AmDefault, s.leftDefault) << s.name;
    EXPECT_EQ(right->AmDefault, s.rightDefault) << s.name;
    Key(keys::Enter);
    const std::vector<uint16_t> expected = s.enterCommand ? std::vector<uint16_t>{s.enterCommand} : std::vector<uint16_t>{};
    EXPECT_EQ(TakeCommands(), expected) << s.name;
  }
}

TEST_F(ButtonTest, WithoutDefaultButtonEnterOnlyPressesAFocusedButton) {
  // With bfNormal for both buttons there is none to fall back on, so Enter in the input line gives
  // no command.
  Build(bfNormal);
  Key(keys::Enter);
  EXPECT_TRUE(TakeCommands().empty());
  left->Focus();
  Key(keys::Enter);
  EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{cmLeft}));
}

TEST_F(ButtonTest, KeysThatPress) {
  struct Case {
    const char* name;
    std::function<void(ButtonTest&)> focus;
    KeyInput key;
    std::vector<uint16_t> commands;
    std::string lineText;
  };
  // A plain letter belongs to the input line while that has the focus. With a button focused it
  // reaches the other button as well: n presses "~N~ext" though the left one is focused. The text
  // of the line is compared too, to show that a key which pressed a button was not also typed.
  const Case cases[] = {
      {"Alt+hot letter from the input line", [](ButtonTest&) {}, keys::Alt('n'), {cmRight}, ""},
      {"plain hot letter goes into the input line", [](ButtonTest&) {}, keys::Char('n'), {}, "n"},
      {"plain hot letter with a button focused", [](ButtonTest& t) { t.left->Focus(); }, keys::Char('n'), {cmRight}, ""},
      {"upper-case plain letter", [](ButtonTest& t) { t.left->Focus(); }, keys::Char('N'), {cmRight}, ""},
      {"Space on the focused button", [](ButtonTest& t) { t.right->Focus(); }, keys::Space, {cmRight}, ""},
      {"Space in the input line", [](ButtonTest&) {}, keys::Space, {}, " "},
      {"Alt with a letter no one has", [](ButtonTest&) {}, keys::Alt('q'), {}, ""},
  };
  for (const Case& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build();
    c.focus(*this);
    Key(c.key);
    EXPECT_EQ(TakeCommands(), c.commands) << c.name;
    EXPECT_EQ(line->Data, c.lineText) << c.name;
  }
}

TEST_F(ButtonTest, DisabledButtonDoesNotPress) {
  // Disabled before Build, so the button must start out disabled without having received any
  // broadcast about it.
  TView::DisableCommand(cmRight);
  Build();
  EXPECT_TRUE(right->GetState(sfDisabled));
  Key(keys::Alt('n'));
  Click(TPoint{18, 3});
  EXPECT_TRUE(TakeCommands().empty());
  TView::EnableCommand(cmRight);
  Key(keys::Alt('n'));  // the idle pass before it broadcasts cmCommandSetChanged
  EXPECT_FALSE(right->GetState(sfDisabled));
  EXPECT_EQ(TakeCommands(), (std::vector<uint16_t>{cmRight}));
}

TEST_F(ButtonTest, BroadcastButtonBroadcastsItsCommand) {
  Build();
  right->Flags |= bfBroadcast;
  // A view of the dialog that notes the broadcasts it sees.
  struct Listener : TView {
    // The mask lets broadcasts through and nothing else.
    Listener() : TView(TRect(0, 0, 1, 1)) { EventMask = evBroadcast; }
    // Leaves the event uncleared, so the other views still get it, and skips broadcasts of other
    // commands, which would upset the comparison of the order.
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast && (e.Message.Command == cmRecordHistory || e.Message.Command == cmRight))
        seen.push_back(e.Message.Command);
    }
    std::vector<uint16_t> seen;
  };
  auto* listener = new Listener;
  dialog->Insert(listener);
  Key(keys::Alt('n'));
  // With bfBroadcast the command must not also come out as an ordinary command.
  EXPECT_TRUE(TakeCommands().empty());
  // cmRecordHistory comes first, so that the history lists hold the texts the command uses.
  EXPECT_EQ(listener->seen, (std::vector<uint16_t>{cmRecordHistory, cmRight}));
}

}  // namespace
}  // namespace wex::test
