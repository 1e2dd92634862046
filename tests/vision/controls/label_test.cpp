/*
 * Checks that a label lights up with the input line linked to it, and that its shortcut or a click
 * sends the focus there; a last test covers static text. Build makes the dialog and fills the
 * pointer members, which are null before it runs. The tests then move the focus directly or
 * through scripted keys and clicks, and compare focus state, typed data and the cells drawn on the
 * screen.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/input_line.h"
#include "vision/controls/label.h"
#include "vision/controls/static_text.h"

namespace wex::test {
namespace {

// Label normal 0x70, light 0x7F, shortcut 0x7E.
const Legend kLabelColours = {{'l', 0x70}, {'L', 0x7F}, {'y', 0x7E}};

class LabelTest : public ControlsTest {
 public:
  // Dialog at screen (0, 1): "~N~ame" over an input line, "~C~ity" over another, a button.
  void Build() {
    dialog = NewDialog(TRect(0, 0, 40, 10));
    name = new TInputLine(TRect(3, 3, 20, 4), 20);
    dialog->Insert(name);
    nameLabel = new TLabel(TRect(2, 2, 12, 3), "~N~ame", name);
    dialog->Insert(nameLabel);
    city = new TInputLine(TRect(3, 6, 20, 7), 20);
    dialog->Insert(city);
    cityLabel = new TLabel(TRect(2, 5, 12, 6), "~C~ity", city);
    dialog->Insert(cityLabel);
    button = new TButton(TRect(25, 3, 35, 5), "~O~K", cmOK, bfNormal);
    dialog->Insert(button);
    // With the focus on the button, both labels start unlit.
    button->Focus();
  }
  // `row` is a screen row, one more than the dialog row: 3 for the name label, 6 for the city
  // label.
  Rows LabelText(int row) const { return TextRows(screen, TRect(2, row, 12, row + 1)); }
  Rows LabelAttrs(int row) const { return AttrRows(screen, TRect(2, row, 12, row + 1), kLabelColours); }

  TDialog* dialog = nullptr;
  TInputLine* name = nullptr;
  TInputLine* city = nullptr;
  TLabel* nameLabel = nullptr;
  TLabel* cityLabel = nullptr;
  TButton* button = nullptr;
};

TEST_F(LabelTest, LightWhileItsLinkIsFocused) {
  Build();
  EXPECT_EQ(LabelText(3), (Rows{" Name     "}));
  EXPECT_EQ(LabelAttrs(3), (Rows{"lyllllllll"})) << Show(LabelAttrs(3));
  name->Focus();
  EXPECT_TRUE(nameLabel->Light);
  EXPECT_EQ(LabelText(3), (Rows{" Name     "}));
  EXPECT_EQ(LabelAttrs(3), (Rows{"LyLLLLLLLL"})) << Show(LabelAttrs(3));
  EXPECT_EQ(LabelAttrs(6), (Rows{"lyllllllll"})) << Show(LabelAttrs(6));
  city->Focus();
  EXPECT_FALSE(nameLabel->Light);
  EXPECT_EQ(LabelAttrs(3), (Rows{"lyllllllll"}));
  EXPECT_EQ(LabelAttrs(6), (Rows{"LyLLLLLLLL"}));
}

TEST_F(LabelTest, AltLetterAndClickFocusTheLink) {
  struct Case {
    const char* name;
    bool startOnName;  // else on the button
    std::vector<KeyInput> keys;
    TPoint click;  // {-1, -1}: none
    const char* focused;
    const char* nameText;
  };
  const Case cases[] = {
      {"Alt+C from the button", false, {keys::Alt('c')}, {-1, -1}, "city", ""},
      {"Alt+N from the other line", true, {keys::Alt('c'), keys::Alt('n')}, {-1, -1}, "name", ""},
      {"plain letter with the button focused", false, {keys::Char('c')}, {-1, -1}, "city", ""},
      {"plain letter typed into a line", true, {keys::Char('c')}, {-1, -1}, "name", "c"},
      {"click on the label", false, {}, {2 + 3, 6}, "city", ""},
  };
  for (const Case& c : cases) {
    // The old application goes before the new one is made on the same screen and keyboard; Build
    // then refills the pointers, so each case starts with empty lines.
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build();
    if (c.startOnName) name->Focus();
    for (KeyInput k : c.keys) Key(k);
    if (c.click.X >= 0) Click(c.click);
    const TView* expected = std::string(c.focused) == "city" ? city : name;
    EXPECT_TRUE(expected->GetState(sfFocused)) << c.name;
    EXPECT_EQ(name->Data, c.nameText) << c.name;
    EXPECT_TRUE(TakeCommands().empty()) << c.name;
  }
}

TEST_F(LabelTest, LinkThatCannotBeSelectedKeepsTheFocus) {
  Build();
  // The complement is an int, hence the cast back to 16 bits.
  name->Options &= uint16_t(~ofSelectable);
  Key(keys::Alt('n'));
  EXPECT_TRUE(button->GetState(sfFocused));
}

TEST_F(LabelTest, StaticTextInItsColourWithBreaksAndCentring) {
  dialog = NewDialog(TRect(0, 0, 30, 8));
  // The literal is split after \x03 because a hex escape would also swallow the "c" that follows.
  // Centring puts (20 - 7) / 2 = 6 blanks before "centred", and the carriage return ends it.
  dialog->Insert(new TStaticText(TRect(2, 2, 22, 5), "\x03" "centred\rleft and wrapped words"));
  const Rows text = TextRows(screen, TRect(2, 3, 22, 6));
  EXPECT_EQ(text, (Rows{"      centred       ", "left and wrapped    ", "words               "})) << Show(text);
  EXPECT_EQ(AttrRows(screen, TRect(2, 3, 22, 6), {{'s', 0x70}}), (Rows(3, std::string(20, 's'))));
}

}  // namespace
}  // namespace wex::test
