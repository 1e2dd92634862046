/*
 * Checks how the focus moves through a dialog with several kinds of control, and what Alt letters,
 * Enter, Esc and the close icon do there. Build fills a dialog and registers controls by name in a
 * map, which Focused searches for the one holding the focus. Two tests insert the dialog into the
 * desktop and pump keys through the application; the modal ones queue their input first and then
 * call ExecView.
 */
#include <gtest/gtest.h>

#include <map>

#include "controls_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/history.h"
#include "vision/controls/input_line.h"
#include "vision/controls/label.h"
#include "vision/controls/radio_buttons.h"
#include "vision/controls/static_text.h"

namespace wex::test {
namespace {

constexpr uint16_t cmFirst = 100;
constexpr uint16_t cmSecond = 101;

// A dialog with controls of every kind, in this insertion order: a static text, an input
// line with its history icon and label, a button, check boxes, radio buttons (hidden), a
// second input line, a second button. Construction ends with SelectNext(false).
class ControlsFocusTest : public ControlsTest {
 public:
  // Works on a dialog from the caller, whether it already sits in the desktop or is still to be
  // run by ExecView.
  void Build(TDialog* d) {
    dialog = d;
    dialog->Insert(new TStaticText(TRect(2, 1, 30, 2), "Fill in:"));
    views["line"] = line = new TInputLine(TRect(3, 3, 20, 4), 20);
    dialog->Insert(line);
    // The icon and the label take a pointer to the line, so the line is created before them.
    // Neither is entered in the map, so Focused would report "(none)" if one of them held the
    // focus.
    dialog->Insert(new THistory(TRect(20, 3, 23, 4), line, 5));
    dialog->Insert(new TLabel(TRect(2, 2, 12, 3), "~N~ame", line));
    views["first"] = new TButton(TRect(26, 3, 36, 5), "~F~irst", cmFirst, bfDefault);
    dialog->Insert(views["first"]);
    views["boxes"] = boxes = new TCheckBoxes(TRect(3, 6, 20, 7), {"~B~ox"});
    dialog->Insert(boxes);
    views["radio"] = radio = new TRadioButtons(TRect(3, 7, 40, 8), {"~R~ed", "~G~reen"});
    dialog->Insert(radio);
    // Hidden only after insertion, so it has its place between the check boxes and the second line
    // once it is shown.
    radio->Hide();
    views["line2"] = new TInputLine(TRect(3, 9, 20, 10), 20);
    dialog->Insert(views["line2"]);
    views["second"] = new TButton(TRect(26, 9, 36, 11), "~S~econd", cmSecond, bfNormal);
    dialog->Insert(views["second"]);
    dialog->SelectNext(false);
  }
  // The map is searched in name order, not insertion order, which makes no difference while a
  // single view has the focus.
  std::string Focused() const {
    for (const auto& [name, v] : views)
      if (v->GetState(sfFocused)) return name;
    return "(none)";
  }

  TDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  TCheckBoxes* boxes = nullptr;
  TRadioButtons* radio = nullptr;
  std::map<std::string, TView*> views;
};

TEST_F(ControlsFocusTest, TabAndShiftTabInInsertionOrderSkippingTheHiddenControl) {
  Build(NewDialog(TRect(0, 0, 44, 13)));
  EXPECT_EQ(Focused(), "line");  // SelectNext(false) lands on the first inserted control
  struct Step {
    KeyInput key;
    const char* focused;
  };
  const Step steps[] = {
      {keys::Tab, "first"},       {keys::Tab, "boxes"},         {keys::Tab, "line2"},
      {keys::Tab, "second"},      {keys::Tab, "line"},          {keys::ShiftTab, "second"},
      {keys::ShiftTab, "line2"},  {keys::ShiftTab, "boxes"},    {keys::ShiftTab, "first"},
      {keys::ShiftTab, "line"},   {keys::ShiftTab, "second"},
  };
  int i = 0;
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Focused(), s.focused) << "step " << i++;
  }
  // Shown again, the radio buttons take their place in the order.
  radio->Show();
  // Starts from a known place: the three Tabs go to "first", "boxes" and then "radio", where the
  // third one reached "line2" before.
  line->Focus();
  Keys({keys::Tab, keys::Tab, keys::Tab});
  EXPECT_EQ(Focused(), "radio");
}

TEST_F(ControlsFocusTest, AltLettersAcrossTheDialog) {
  struct Case {
    const char* name;
    std::vector<KeyInput> keys;
    const char* focused;
    std::vector<uint16_t> commands;
    // Expected value of the check boxes as a bit mask: the single box is bit 0, so 1 means
    // checked.
    uint32_t boxes;
  };
  // Each case starts with the focus on "line". In the last one, three Shift+Tabs go to "second",
  // "line2" and "boxes", passing the hidden radio buttons, and Enter then gives cmFirst because no
  // button has the focus.
  const Case cases[] = {
      {"label", {keys::Tab, keys::Alt('n')}, "line", {}, 0},
      {"button: presses, the focus stays", {keys::Alt('s')}, "line", {cmSecond}, 0},
      {"check box: focuses and toggles", {keys::Alt('b')}, "boxes", {}, 1},
      {"hidden radio buttons do not answer", {keys::Alt('g')}, "line", {}, 0},
      {"plain letter into the line", {keys::Char('s')}, "line", {}, 0},
      {"plain letter from the check boxes presses a button", {keys::Alt('b'), keys::Char('s')}, "boxes", {cmSecond}, 1},
      {"Enter with the line focused: the default button", {keys::Enter}, "line", {cmFirst}, 0},
      {"Enter with the second button focused", {keys::ShiftTab, keys::Enter}, "second", {cmSecond}, 0},
      {"Enter back on the check boxes: the default again", {keys::ShiftTab, keys::ShiftTab, keys::ShiftTab, keys::Enter},
       "boxes", {cmFirst}, 0},
  };
  for (const Case& c : cases) {
    // Without the reset, the assignment would construct the new application while the old one
    // still existed.
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    views.clear();
    Build(NewDialog(TRect(0, 0, 44, 13)));
    for (KeyInput k : c.keys) Key(k);
    EXPECT_EQ(Focused(), c.focused) << c.name;
    EXPECT_EQ(TakeCommands(), c.commands) << c.name;
    EXPECT_EQ(boxes->Value, c.boxes) << c.name;
  }
}

TEST_F(ControlsFocusTest, ModalDialogEnds) {
  struct Case {
    const char* name;
    std::vector<InputEvent> input;
    uint16_t result;
  };
  auto key = [](KeyInput k) { return InputEvent::OfKey(k); };
  auto mouse = [](InputKind kind, int x, int y, uint8_t b) { return InputEvent::OfMouse(kind, MouseInput{x, y, b, false}); };
  const Case cases[] = {
      {"Esc", {key(keys::Esc)}, cmCancel},
      {"Esc after typing", {key(keys::Char('a')), key(keys::Esc)}, cmCancel},
      // The dialog at desktop (10, 3) is at screen (10, 4); its close icon at columns 12-14.
      {"the close icon", {mouse(InputKind::MouseDown, 13, 4, kLeftButton), mouse(InputKind::MouseUp, 13, 4, 0)}, cmCancel},
  };
  for (const Case& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    views.clear();
    auto* d = new TDialog(TRect(10, 3, 54, 16), "Modal");
    Build(d);
    // A button with cmOK that Enter reaches through the default mechanism.
    for (const InputEvent& e : c.input) backend.Push(e);
    // ExecView returns only when the dialog ends, so the input that ends it has to be queued
    // beforehand.
    EXPECT_EQ(DeskTop->ExecView(d), c.result) << c.name;
    // This dialog was never inserted by NewDialog; the test created it and deletes it after the
    // modal run.
    delete d;
  }
}

TEST_F(ControlsFocusTest, ModalDialogEndsWithTheCommandOfTheButton) {
  auto* d = new TDialog(TRect(10, 3, 54, 16), "Modal");
  Build(d);
  d->Insert(new TButton(TRect(2, 10, 12, 12), "O~K~", cmOK, bfNormal));
  // Repeats the selection that Build ended with, now that the dialog has one more button.
  d->SelectNext(false);
  // K is the marked letter of the OK button and of no other control here, so the result can be
  // traced to that button.
  backend.Push(keys::Alt('k'));
  EXPECT_EQ(DeskTop->ExecView(d), cmOK);
  delete d;
}

}  // namespace
}  // namespace wex::test
