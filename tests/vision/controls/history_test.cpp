#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "vision/controls/button.h"
#include "vision/controls/history.h"
#include "vision/controls/history_list.h"
#include "vision/controls/input_line.h"

namespace wex::test {
namespace {

class HistoryTest : public ControlsTest {
 public:
  // Dialog at screen (0, 1), 40 x 16: two input lines sharing history list 1 at dialog rows
  // 4 and 7 (screen rows 5 and 8), a third with list 2 at row 10, each with its icon right
  // of it, and a button.
  void Build() {
    dialog = NewDialog(TRect(0, 0, 40, 16));
    first = new TInputLine(TRect(3, 4, 23, 5), 30);
    dialog->Insert(first);
    firstIcon = new THistory(TRect(23, 4, 26, 5), first, 1);
    dialog->Insert(firstIcon);
    second = new TInputLine(TRect(3, 7, 23, 8), 30);
    dialog->Insert(second);
    dialog->Insert(new THistory(TRect(23, 7, 26, 8), second, 1));
    other = new TInputLine(TRect(3, 10, 23, 11), 30);
    dialog->Insert(other);
    dialog->Insert(new THistory(TRect(23, 10, 26, 11), other, 2));
    button = new TButton(TRect(28, 4, 38, 6), "O~K~", cmOK, bfNormal);
    dialog->Insert(button);
    first->Focus();
  }
  std::vector<std::string> List(uint8_t id) const {
    std::vector<std::string> out;
    for (int i = 0; i < HistoryCount(id); ++i) out.push_back(HistoryStr(id, i));
    return out;
  }

  TDialog* dialog = nullptr;
  TInputLine* first = nullptr;
  TInputLine* second = nullptr;
  TInputLine* other = nullptr;
  THistory* firstIcon = nullptr;
  TButton* button = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(HistoryTest, IconGlyphsAndColours) {
  Build();
  EXPECT_EQ(TextRows(screen, TRect(23, 5, 26, 6)), (Rows{"▐↓▌"}));
  // Sides green on light grey, the arrow black on green.
  EXPECT_EQ(AttrRows(screen, TRect(23, 5, 26, 6), {{'g', 0x72}, {'a', 0x20}}), (Rows{"gag"}));
}

TEST_F(HistoryTest, RecordedOnFocusLossAndButtonPressNewestFirstWithoutDuplicates) {
  Build();
  Text("alpha");
  Key(keys::Tab);  // to the second line: the first records "alpha"
  EXPECT_EQ(List(1), (Strings{"alpha"}));
  Text("beta");
  Key(keys::Tab);
  EXPECT_EQ(List(1), (Strings{"beta", "alpha"}));
  Text("gamma");  // the third line, list 2
  // A button press records every line: the first line's "alpha" moves to the front.
  Key(keys::Alt('k'));
  EXPECT_EQ(List(2), (Strings{"gamma"}));
  EXPECT_EQ(List(1), (Strings{"alpha", "beta"}));
  // The same text from another line of the list is not added twice.
  first->Focus();
  Text("beta");
  button->Focus();
  EXPECT_EQ(List(1), (Strings{"beta", "alpha"}));
  // An empty line records nothing.
  second->Focus();
  Key(keys::Ctrl('y'));
  button->Focus();
  EXPECT_EQ(List(1), (Strings{"beta", "alpha"}));
}

TEST_F(HistoryTest, DownOpensTheListOverTheLineNewestFirst) {
  HistoryAdd(1, "first");
  HistoryAdd(1, "second");
  HistoryAdd(1, "third");
  Build();
  first->Data = "typed";
  Rows text, attrs;
  backend.Push(keys::Down);
  backend.PushAction([&] {
    text = TextRows(screen, TRect(2, 4, 24, 12));
    attrs = AttrRows(screen, TRect(2, 4, 24, 12), {{'F', 0x1F}, {'a', 0x1A}, {'S', 0x2F}, {'b', 0x31}});
  });
  backend.Push(keys::Enter);
  Pump();
  // From one column left of the line to one right of it, the frame on the row above the
  // line: the list's first row lies over the line. Item 0 is the text just recorded; the
  // one before it is focused.
  const Rows expectedText = {
      "╔═[■]════════════════╗",
      "║ typed              ▲",
      "║ third              ▒",
      "║ second             ■",
      "║ first              ▒",
      "║                    ▒",
      "║                    ▼",
      "╚═◄▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓►═╝",
  };
  EXPECT_EQ(text, expectedText) << Show(text);
  const Rows expectedAttrs = {
      "FFFaFFFFFFFFFFFFFFFFFF",
      "FFFFFFFFFFFFFFFFFFFFFb",
      "FSSSSSSSSSSSSSSSSSSSSb",
      "FFFFFFFFFFFFFFFFFFFFFb",
      "FFFFFFFFFFFFFFFFFFFFFb",
      "FFFFFFFFFFFFFFFFFFFFFb",
      "FFFFFFFFFFFFFFFFFFFFFb",
      "FFbbbbbbbbbbbbbbbbbbFF",
  };
  EXPECT_EQ(attrs, expectedAttrs) << Show(attrs);
  // Enter took the focused entry into the line, all selected.
  EXPECT_EQ(first->Data, "third");
  EXPECT_EQ(first->SelStart, 0);
  EXPECT_EQ(first->SelEnd, 5);
  EXPECT_TRUE(first->GetState(sfFocused));
  EXPECT_EQ(List(1), (Strings{"typed", "third", "second", "first"}));
  // The window is gone and the dialog shows the line again.
  EXPECT_EQ(TextRows(screen, TRect(3, 5, 23, 6)), (Rows{" third              "}));
}

TEST_F(HistoryTest, ListKeysEscAndClick) {
  for (const char* s : {"one", "two", "three", "four"}) HistoryAdd(1, s);
  struct Case {
    const char* name;
    std::vector<KeyInput> keys;  // after the list opened
    const char* result;
  };
  const Case cases[] = {
      {"Down moves to an older entry", {keys::Down, keys::Enter}, "three"},
      {"Enter at once takes the entry before the recorded text", {keys::Enter}, "four"},
      {"Up to the recorded text", {keys::Up, keys::Enter}, "now"},
      {"Ctrl+PgDn to the oldest", {keys::CtrlPgDn, keys::Enter}, "one"},
      {"Esc leaves the line as it was", {keys::Down, keys::Esc}, "now"},
  };
  for (const Case& c : cases) {
    app.reset();
    ClearHistory();
    for (const char* s : {"one", "two", "three", "four"}) HistoryAdd(1, s);
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build();
    first->Data = "now";
    backend.Push(keys::Down);
    for (KeyInput k : c.keys) backend.Push(k);
    Pump();
    EXPECT_EQ(first->Data, c.result) << c.name;
  }
}

// The wheel over the open list moves its focus three entries a notch.
TEST_F(HistoryTest, TheWheelScrollsTheOpenList) {
  for (int i = 1; i <= 9; ++i) HistoryAdd(1, "entry" + std::to_string(i));
  Build();
  first->Data = "now";
  backend.Push(keys::Down);
  // The list's rows from screen row 5, columns 3 to 21.
  backend.PushWheel(10, 6, 1);
  backend.PushWheel(10, 6, 1);
  backend.PushWheel(10, 6, -1);
  backend.Push(keys::Enter);
  Pump();
  // "now", entry9, entry8 … entry1: from entry9 (1) three down is entry6 (4).
  EXPECT_EQ(first->Data, "entry6");
}

TEST_F(HistoryTest, ClickOnTheIconAndDoubleClickOnAnEntry) {
  HistoryAdd(1, "older");
  HistoryAdd(1, "newer");
  Build();
  button->Focus();
  second->Data = "mine";
  // The second line's icon: the list opens over the second line (screen row 8 holds item 0).
  backend.PushMouse(InputKind::MouseDown, 24, 8, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 24, 8, 0);
  // Double click on item 2 ("older", screen row 10).
  backend.PushMouse(InputKind::MouseDown, 8, 10, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 8, 10, 0);
  backend.PushMouse(InputKind::MouseDown, 8, 10, kLeftButton, true);
  backend.PushMouse(InputKind::MouseUp, 8, 10, 0);
  Pump();
  EXPECT_EQ(second->Data, "older");
  EXPECT_TRUE(second->GetState(sfFocused));
  // Both icons of list 1 share the entries; list 2 is apart.
  EXPECT_EQ(List(1), (Strings{"mine", "newer", "older"}));
  EXPECT_EQ(List(2), (Strings{}));
}

TEST_F(HistoryTest, DownInAnotherViewDoesNotOpen) {
  HistoryAdd(1, "entry");
  Build();
  button->Focus();
  Key(keys::Down);  // nothing modal opens: the script would run out if it did
  EXPECT_EQ(first->Data, "");
  EXPECT_TRUE(button->GetState(sfFocused));
}

TEST_F(HistoryTest, EntryCutToTheLinesMaximum) {
  HistoryAdd(1, "a rather long entry");
  Build();
  first->MaxLen = 8;
  first->Data = "x";
  Keys({keys::Down, keys::Down, keys::Enter});
  EXPECT_EQ(first->Data, "a rather");
}

}  // namespace
}  // namespace wex::test
