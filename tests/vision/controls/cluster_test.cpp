#include <gtest/gtest.h>

#include <functional>

#include "controls_fixture.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/input_line.h"
#include "vision/controls/radio_buttons.h"

namespace wex::test {
namespace {

// Cluster normal 0x30, focused item 0x3F, shortcut 0x3E, disabled item 0x38.
const Legend kClusterColours = {{'c', 0x30}, {'w', 0x3F}, {'y', 0x3E}, {'g', 0x38}};

std::string Repeat(char c, int n) { return std::string(std::size_t(n), c); }

class ClusterTest : public ControlsTest {
 public:
  // A dialog at screen (0, 1): an input line, check boxes in two rows at dialog (2, 2) and
  // radio buttons in one row at dialog (2, 5).
  void Build() {
    dialog = NewDialog(TRect(0, 0, 50, 9));
    line = new TInputLine(TRect(2, 7, 20, 8), 20);
    dialog->Insert(line);
    boxes = new TCheckBoxes(TRect(2, 2, 32, 4), {"~A~lpha", "~B~eta", "~G~amma"});
    dialog->Insert(boxes);
    radio = new TRadioButtons(TRect(2, 5, 42, 6), {"~O~ne", "~T~wo", "T~h~ree"});
    dialog->Insert(radio);
    line->Focus();
  }
  Rows BoxesText() const { return TextRows(screen, TRect(2, 3, 32, 5)); }
  Rows BoxesAttrs() const { return AttrRows(screen, TRect(2, 3, 32, 5), kClusterColours); }
  Rows RadioText() const { return TextRows(screen, TRect(2, 6, 42, 7)); }
  Rows RadioAttrs() const { return AttrRows(screen, TRect(2, 6, 42, 7), kClusterColours); }

  TDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  TCheckBoxes* boxes = nullptr;
  TRadioButtons* radio = nullptr;
};

TEST_F(ClusterTest, CheckBoxesDrawing) {
  Build();
  boxes->Value = 0b101;
  boxes->Sel = 1;
  boxes->DrawView();
  // Alpha and Beta in the first column, Gamma in the second: 5 (Alpha) + 6 cells on.
  const Rows text = {" [X] Alpha  [X] Gamma         ", " [ ] Beta                     "};
  EXPECT_EQ(BoxesText(), text) << Show(BoxesText());
  const Rows unfocused = {"cccccyccccccccccyccccccccccccc", "cccccycccccccccccccccccccccccc"};
  EXPECT_EQ(BoxesAttrs(), unfocused) << Show(BoxesAttrs());

  // Focused: the current item's row is in the selected colour from its column on, and the
  // cursor sits on its mark.
  boxes->Focus();
  EXPECT_EQ(BoxesText(), text) << Show(BoxesText());
  const Rows focused = {unfocused[0], "wwwwwy" + Repeat('w', 24)};
  EXPECT_EQ(BoxesAttrs(), focused) << Show(BoxesAttrs());
  EXPECT_EQ(screen.cursor(), (Cursor{4, 4, true, false}));

  // The current item in the second column: its row is selected from that column on only.
  boxes->Sel = 2;
  boxes->DrawView();
  EXPECT_EQ(BoxesAttrs(), (Rows{"cccccyccccc" + std::string("wwwwwywwww") + Repeat('w', 9), unfocused[1]}))
      << Show(BoxesAttrs());
  EXPECT_EQ(screen.cursor().x, 2 + 11 + 2);

  // A disabled item.
  boxes->SetButtonState(0b100, false);
  boxes->Sel = 0;
  boxes->DrawView();
  EXPECT_EQ(BoxesAttrs(), (Rows{"wwwwwywwwwwgggggggggg" + Repeat('g', 9), unfocused[1]})) << Show(BoxesAttrs());
}

TEST_F(ClusterTest, RadioButtonsDrawing) {
  Build();
  radio->Value = 1;
  radio->DrawView();
  // One row: every item its own column, 3 + 6 cells apart.
  const Rows text = {" ( ) One  (•) Two  ( ) Three            "};
  EXPECT_EQ(RadioText(), text) << Show(RadioText());
  // Hot letters at 5 (One), 9 + 5 (Two) and 18 + 6 (Three).
  const std::string normal = "cccccyccc" "cccccyccc" "ccccccyccccccccccccccc";
  EXPECT_EQ(RadioAttrs(), (Rows{normal})) << Show(RadioAttrs());
  radio->Sel = 1;
  radio->Focus();
  // The current item's colour reaches from its column to the next column.
  EXPECT_EQ(RadioAttrs(), (Rows{"cccccyccc" "wwwwwywww" "ccccccyccccccccccccccc"})) << Show(RadioAttrs());
  EXPECT_EQ(screen.cursor(), (Cursor{2 + 9 + 2, 6, true, false}));
}

struct KeyCase {
  const char* name;
  std::function<void(ClusterTest&)> setup;
  std::vector<KeyInput> keys;
  uint32_t boxesValue;
  int boxesSel;
  uint32_t radioValue;
  int radioSel;
  const char* focused;  // "line", "boxes" or "radio"
};

TEST_F(ClusterTest, KeysTable) {
  auto focusBoxes = [](ClusterTest& t) { t.boxes->Focus(); };
  auto focusRadio = [](ClusterTest& t) { t.radio->Focus(); };
  auto none = [](ClusterTest&) {};
  const KeyCase cases[] = {
      {"Space toggles the current check box", focusBoxes, {keys::Space}, 0b001, 0, 0, 0, "boxes"},
      {"Space twice toggles back", focusBoxes, {keys::Space, keys::Space}, 0, 0, 0, 0, "boxes"},
      {"Down moves without toggling", focusBoxes, {keys::Down, keys::Down}, 0, 2, 0, 0, "boxes"},
      {"Down wraps to the first item", focusBoxes, {keys::Down, keys::Down, keys::Down}, 0, 0, 0, 0, "boxes"},
      {"Up wraps to the last item", focusBoxes, {keys::Up}, 0, 2, 0, 0, "boxes"},
      {"Right jumps a column", focusBoxes, {keys::Right, keys::Space}, 0b100, 2, 0, 0, "boxes"},
      {"Ctrl+X is Down", focusBoxes, {keys::Ctrl('x'), keys::Space}, 0b010, 1, 0, 0, "boxes"},
      {"radio buttons: Right selects as it moves", focusRadio, {keys::Right}, 0, 0, 1, 1, "radio"},
      {"radio buttons: Left wraps and selects", focusRadio, {keys::Left}, 0, 0, 2, 2, "radio"},
      {"radio buttons: Down selects too", focusRadio, {keys::Down, keys::Down}, 0, 0, 2, 2, "radio"},
      {"Alt+hot letter of a check box from the input line", none, {keys::Alt('g')}, 0b100, 2, 0, 0, "boxes"},
      {"Alt+hot letter of a radio button", none, {keys::Alt('h')}, 0, 0, 2, 2, "radio"},
      {"plain hot letter goes into the input line", none, {keys::Char('g')}, 0, 0, 0, 0, "line"},
      {"plain hot letter of the focused cluster", focusBoxes, {keys::Char('b')}, 0b010, 1, 0, 0, "boxes"},
      {"plain hot letter of another cluster in post-process", focusBoxes, {keys::Char('t')}, 0, 0, 1, 1, "radio"},
      {"arrows of an unfocused cluster do nothing", none, {keys::Down}, 0, 0, 0, 0, "line"},
      {"a disabled item is skipped", [](ClusterTest& t) { t.boxes->SetButtonState(0b010, false); t.boxes->Focus(); },
       {keys::Down}, 0, 2, 0, 0, "boxes"},
      {"a disabled item's hot letter does nothing",
       [](ClusterTest& t) { t.boxes->SetButtonState(0b010, false); }, {keys::Alt('b')}, 0, 0, 0, 0, "line"},
  };
  for (const KeyCase& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build();
    c.setup(*this);
    for (KeyInput k : c.keys) Key(k);
    EXPECT_EQ(boxes->Value, c.boxesValue) << c.name;
    EXPECT_EQ(boxes->Sel, c.boxesSel) << c.name;
    EXPECT_EQ(radio->Value, c.radioValue) << c.name;
    EXPECT_EQ(radio->Sel, c.radioSel) << c.name;
    const TView* focused = std::string(c.focused) == "line" ? static_cast<TView*>(line)
                           : std::string(c.focused) == "boxes" ? static_cast<TView*>(boxes)
                                                               : static_cast<TView*>(radio);
    EXPECT_TRUE(focused->GetState(sfFocused)) << c.name;
  }
}

TEST_F(ClusterTest, MousePressAndReleaseOnTheSameItem) {
  Build();
  // Gamma: second column (dialog x 2 + 11), first row (screen row 3).
  Click(TPoint{2 + 11 + 7, 3});
  EXPECT_EQ(boxes->Value, 0b100u);
  EXPECT_EQ(boxes->Sel, 2);
  EXPECT_TRUE(boxes->GetState(sfFocused));  // the first click both focuses and presses
  // Pressed on Alpha, released on Beta: nothing.
  backend.PushMouse(InputKind::MouseDown, 4, 3, kLeftButton);
  backend.PushMouse(InputKind::MouseMove, 4, 4, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 4, 4, 0);
  Pump();
  EXPECT_EQ(boxes->Value, 0b100u);
  // A radio button.
  Click(TPoint{2 + 18 + 1, 6});
  EXPECT_EQ(radio->Value, 2u);
}

TEST_F(ClusterTest, DataAndHelpContext) {
  Build();
  const uint16_t boxesValue = 0b011;
  boxes->SetData(&boxesValue);
  EXPECT_EQ(boxes->DataSize(), 2u);
  const uint16_t radioValue = 2;
  radio->SetData(&radioValue);
  EXPECT_EQ(radio->Sel, 2);  // the radio buttons' current item follows the value
  uint16_t out = 0;
  boxes->GetData(&out);
  EXPECT_EQ(out, 0b011);
  radio->GetData(&out);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(radio->GetHelpCtx(), hcNoContext);
  radio->HelpCtx = 1008;
  EXPECT_EQ(radio->GetHelpCtx(), 1010);
}

}  // namespace
}  // namespace wex::test
