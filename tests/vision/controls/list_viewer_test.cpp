#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "vision/controls/input_line.h"
#include "vision/controls/list_viewer.h"
#include "vision/controls/scroll_bar.h"
#include "vision/group.h"

namespace wex::test {
namespace {

// A view of the dialog that notes the broadcasts of one command.
struct BroadcastListener : TView {
  explicit BroadcastListener(uint16_t command) : TView(TRect(1, 1, 2, 2)), command(command) { EventMask = evBroadcast; }
  void HandleEvent(TEvent& e) override {
    if (e.What == evBroadcast && e.Message.Command == command) seen.push_back(e.Message.Command);
  }
  uint16_t command;
  std::vector<uint16_t> seen;
};

class ScrollBarTest : public ControlsTest {
 public:
  // A dialog at screen (0, 1) with a vertical bar of 7 cells at dialog column 20 (screen
  // rows 2 to 8) and a horizontal one of 10 cells on dialog row 9.
  void Build() {
    dialog = NewDialog(TRect(0, 0, 30, 11));
    listener = new BroadcastListener(cmScrollBarChanged);
    dialog->Insert(listener);
    vbar = new TScrollBar(TRect(20, 1, 21, 8));
    dialog->Insert(vbar);
    hbar = new TScrollBar(TRect(2, 9, 12, 10));
    dialog->Insert(hbar);
  }
  std::string Column() const {
    std::string s;
    for (const std::string& r : TextRows(screen, TRect(20, 2, 21, 9))) s += r;
    return s;
  }
  TDialog* dialog = nullptr;
  BroadcastListener* listener = nullptr;
  TScrollBar* vbar = nullptr;
  TScrollBar* hbar = nullptr;
};

TEST_F(ScrollBarTest, ThumbPositionAndGlyphs) {
  Build();
  struct Case {
    int value, min, max;
    const char* column;
  };
  const Case cases[] = {
      {0, 0, 10, "▲■▒▒▒▒▼"},
      {5, 0, 10, "▲▒▒■▒▒▼"},
      {10, 0, 10, "▲▒▒▒▒■▼"},
      {30, 0, 10, "▲▒▒▒▒■▼"},  // limited to Max
      {4, 4, 4, "▲▓▓▓▓▓▼"},    // no range: no thumb
  };
  for (const Case& c : cases) {
    vbar->SetParams(c.value, c.min, c.max, 3, 1);
    EXPECT_EQ(Column(), c.column) << c.value << " in " << c.min << ".." << c.max;
  }
  hbar->SetParams(1, 0, 2, 3, 1);
  EXPECT_EQ(TextRows(screen, TRect(2, 10, 12, 11)), (Rows{"◄▒▒▒▒■▒▒▒►"}));
  // Page and arrows cyan on blue in a dialog.
  EXPECT_EQ(AttrRows(screen, TRect(2, 10, 12, 11), {{'b', 0x13}}), (Rows{"bbbbbbbbbb"}));
}

TEST_F(ScrollBarTest, ClicksStepAndPage) {
  Build();
  vbar->SetParams(5, 0, 10, 3, 1);
  listener->seen.clear();
  struct Case {
    int row;  // screen row of the click
    int value;
  };
  const Case cases[] = {
      {8, 6},  // ▼
      {2, 5},  // ▲
      {7, 8},  // the track below the thumb: a page
      {3, 5},  // above it
      {3, 2},
      {3, 0},  // stops at Min
  };
  for (const Case& c : cases) {
    Click(TPoint{20, c.row});
    EXPECT_EQ(vbar->Value, c.value) << "row " << c.row;
  }
  EXPECT_EQ(listener->seen, std::vector<uint16_t>(6, cmScrollBarChanged));
  // Dragging the thumb to the bottom of the track.
  backend.PushMouse(InputKind::MouseDown, 20, 3, kLeftButton);
  backend.PushMouse(InputKind::MouseMove, 20, 7, kLeftButton);
  backend.PushMouse(InputKind::MouseUp, 20, 7, 0);
  Pump();
  EXPECT_EQ(vbar->Value, 10);
}

// Holding the button on an arrow or the track steps again and again: the first repeat
// 0.4 s after the press, then one every 50 ms, on the terminal's clock (here the script's).
TEST_F(ScrollBarTest, AHeldButtonRepeatsTheStep) {
  Build();
  struct Case {
    int row;      // screen row of the press
    int heldMs;   // time until the release
    int value;    // from 0 in 0..100
  };
  const Case cases[] = {
      {8, 0, 1},      // ▼ clicked: one step
      {8, 399, 1},    // released before the first repeat
      {8, 401, 2},    // the first repeat at 400 ms
      {8, 449, 2},
      {8, 451, 3},    // then every 50 ms
      {8, 1000, 13},  // 1 + (950 - 400) / 50 + 1 repeats
      {7, 1000, 39},  // the track below the thumb: a page (3) each time
  };
  for (const Case& c : cases) {
    vbar->SetParams(0, 0, 100, 3, 1);
    backend.PushMouse(InputKind::MouseDown, 20, c.row, kLeftButton);
    backend.PushPause(c.heldMs);
    backend.PushMouse(InputKind::MouseUp, 20, c.row, 0);
    Pump();
    EXPECT_EQ(vbar->Value, c.value) << "row " << c.row << ", held " << c.heldMs << " ms";
  }
}

TEST_F(ScrollBarTest, RepeatsStopWhenTheMouseLeavesThePartAndGoOnWhenItReturns) {
  Build();
  vbar->SetParams(0, 0, 100, 3, 1);
  backend.PushMouse(InputKind::MouseDown, 20, 8, kLeftButton);  // ▼
  backend.PushPause(420);                                       // one repeat
  backend.PushMouse(InputKind::MouseMove, 25, 8, kLeftButton);  // off the bar
  backend.PushPause(500);                                       // no steps meanwhile
  backend.PushMouse(InputKind::MouseMove, 20, 8, kLeftButton);  // back on ▼
  backend.PushPause(120);                                       // two more
  backend.PushMouse(InputKind::MouseUp, 20, 8, 0);
  Pump();
  EXPECT_EQ(vbar->Value, 4);
}

// A notch of the wheel over a vertical bar moves it by three arrow steps, over a horizontal
// one by one; each change is told to the owner.
TEST_F(ScrollBarTest, TheWheelStepsTheBarItIsTurnedOver) {
  Build();
  vbar->SetParams(10, 0, 100, 5, 2);
  hbar->SetParams(10, 0, 100, 5, 2);
  listener->seen.clear();
  struct Case {
    const char* what;
    TPoint at;
    int notch;
    int vertical, horizontal;  // the values after the notch
  };
  const Case cases[] = {
      {"down over the vertical bar", {20, 5}, 1, 16, 10},
      {"up over the vertical bar", {20, 5}, -1, 10, 10},
      {"down over the horizontal bar", {5, 10}, 1, 10, 12},
      {"up over the horizontal bar", {5, 10}, -1, 10, 10},
      {"beside both bars", {25, 5}, 1, 10, 10},
  };
  for (const Case& c : cases) {
    backend.PushWheel(c.at.X, c.at.Y, c.notch);
    Pump();
    EXPECT_EQ(vbar->Value, c.vertical) << c.what;
    EXPECT_EQ(hbar->Value, c.horizontal) << c.what;
  }
  EXPECT_EQ(listener->seen, std::vector<uint16_t>(4, cmScrollBarChanged));
  // At the ends the bar stays.
  vbar->SetParams(1, 0, 100, 5, 2);
  backend.PushWheel(20, 5, -1);
  Pump();
  EXPECT_EQ(vbar->Value, 0);
}

// A list of "item0" to "item9".
class TItems : public TListViewer {
 public:
  using TListViewer::TListViewer;
  std::string GetText(int item, int) override { return "item" + std::to_string(item); }
};

class ListViewerTest : public ControlsTest {
 public:
  // Two columns of three rows, 21 wide, at dialog (2, 2) (screen row 3), with a vertical
  // scroll bar, and an input line to take the focus away.
  void Build(int numCols, int range) {
    dialog = NewDialog(TRect(0, 0, 40, 10));
    line = new TInputLine(TRect(2, 7, 20, 8), 10);
    dialog->Insert(line);
    listener = new BroadcastListener(cmListItemSelected);
    dialog->Insert(listener);
    bar = new TScrollBar(TRect(23, 2, 24, 5));
    dialog->Insert(bar);
    list = new TItems(TRect(2, 2, 23, 5), numCols, nullptr, bar);
    dialog->Insert(list);
    list->SetRange(range);
    list->Focus();
  }
  Rows Text() const { return TextRows(screen, TRect(2, 3, 23, 6)); }
  Rows Attrs() const {
    return AttrRows(screen, TRect(2, 3, 23, 6), {{'n', 0x30}, {'f', 0x2F}, {'s', 0x3E}, {'|', 0x31}});
  }
  TDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  BroadcastListener* listener = nullptr;
  TScrollBar* bar = nullptr;
  TItems* list = nullptr;
};

TEST_F(ListViewerTest, ColumnsDividerAndColours) {
  Build(2, 10);
  // Each column 21 / 2 + 1 = 11 cells: a blank, the text, the divider in the 11th.
  EXPECT_EQ(Text(), (Rows{" item0    │ item3    ", " item1    │ item4    ", " item2    │ item5    "}));
  EXPECT_EQ(Attrs(), (Rows{"ffffffffff|nnnnnnnnnn", "nnnnnnnnnn|nnnnnnnnnn", "nnnnnnnnnn|nnnnnnnnnn"}));
  // Without the focus the focused item shows in the "selected" colour.
  line->Focus();
  EXPECT_EQ(Attrs(), (Rows{"ssssssssss|nnnnnnnnnn", "nnnnnnnnnn|nnnnnnnnnn", "nnnnnnnnnn|nnnnnnnnnn"}));
}

TEST_F(ListViewerTest, KeysMoveTheFocusAndScroll) {
  struct Case {
    const char* name;
    std::vector<KeyInput> keys;
    int focused;
    int topItem;
  };
  const Case cases[] = {
      {"Down", {keys::Down}, 1, 0},
      {"Up stops at the first", {keys::Up}, 0, 0},
      {"Right: one column on", {keys::Right}, 3, 0},
      {"Right past the page scrolls by a column", {keys::Right, keys::Right}, 6, 3},
      {"End: the last visible item", {keys::End}, 5, 0},
      {"PgDn: a page on", {keys::PgDn}, 6, 3},
      {"Ctrl+PgDn: the last item", {keys::CtrlPgDn}, 9, 6},
      {"Ctrl+PgDn then Home: the first visible", {keys::CtrlPgDn, keys::Home}, 6, 6},
      {"Ctrl+PgDn then Ctrl+PgUp", {keys::CtrlPgDn, keys::CtrlPgUp}, 0, 0},
      {"Down past the end stays", {keys::CtrlPgDn, keys::Down}, 9, 6},
  };
  for (const Case& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build(2, 10);
    for (KeyInput k : c.keys) Key(k);
    EXPECT_EQ(list->Focused, c.focused) << c.name;
    EXPECT_EQ(list->TopItem, c.topItem) << c.name;
    EXPECT_EQ(bar->Value, c.focused) << c.name;  // the scroll bar follows the focused item
  }
}

TEST_F(ListViewerTest, SpaceAndDoubleClickSelectAndTheScrollBarMovesTheFocus) {
  Build(1, 10);
  Key(keys::Space);
  EXPECT_EQ(listener->seen, (std::vector<uint16_t>{cmListItemSelected}));
  listener->seen.clear();
  // A click focuses the item under the mouse; a double click also selects it.
  Click(TPoint{5, 5});
  EXPECT_EQ(list->Focused, 2);
  Click(TPoint{5, 4}, true);
  EXPECT_EQ(list->Focused, 1);
  EXPECT_EQ(listener->seen, (std::vector<uint16_t>{cmListItemSelected}));
  // The scroll bar's arrow: the focus follows its value.
  Click(TPoint{23, 5});
  EXPECT_EQ(list->Focused, 2);
  EXPECT_TRUE(list->GetState(sfFocused));
}

TEST_F(ListViewerTest, AButtonHeldBelowTheListScrollsIt) {
  Build(1, 10);
  // Pressed on the last row, then held below the list: one item on per repeat.
  backend.PushMouse(InputKind::MouseDown, 5, 5, kLeftButton);
  backend.PushMouse(InputKind::MouseMove, 5, 7, kLeftButton);
  backend.PushPause(560);  // repeats at 400, 450, 500, 550
  backend.PushMouse(InputKind::MouseUp, 5, 7, 0);
  Pump();
  EXPECT_EQ(list->Focused, 6);
  EXPECT_EQ(list->TopItem, 4);
}

// A notch of the wheel over the list moves the focus by three items in one column, by a
// column in several, and the list scrolls with it.
TEST_F(ListViewerTest, TheWheelMovesTheFocusAndScrolls) {
  struct Case {
    const char* what;
    int numCols;
    std::vector<int> notches;
    int focused, top;
  };
  const Case cases[] = {
      {"one notch down in one column", 1, {1}, 3, 1},
      {"three down, to the last", 1, {1, 1, 1, 1}, 9, 7},
      {"down and up again", 1, {1, 1, -1}, 3, 3},
      {"up at the top stays", 1, {-1}, 0, 0},
      {"one notch down in two columns: a column", 2, {1}, 3, 0},
      {"three down in two columns", 2, {1, 1, 1}, 9, 6},
  };
  for (const Case& c : cases) {
    app.reset();
    app = std::make_unique<RecordingApp>(screen, keyboard);
    Build(c.numCols, 10);
    for (int notch : c.notches) backend.PushWheel(5, 4, notch);
    Pump();
    EXPECT_EQ(list->Focused, c.focused) << c.what;
    EXPECT_EQ(list->TopItem, c.top) << c.what;
    EXPECT_EQ(bar->Value, c.focused) << c.what;
  }
}

}  // namespace
}  // namespace wex::test
