// The help window on screen: a topic drawn with its cross references in their colours,
// selecting references with Tab and Shift+Tab and the mouse, following them with Enter and
// a double click, scrolling with the keys, Esc, re-wrapping when the window grows, and the
// call that shows help from a help file on disk.
#include "vision/help_view/help_window.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/vision/file_dialog/screen_rig.h"
#include "vision/controls/input_line.h"
#include "vision/desktop.h"
#include "vision/help/help_objects.h"
#include "vision/help_view/help_viewer.h"
#include "vision/help_view/run_help_window.h"
#include "vision/key_codes.h"
#include "vision/window.h"

namespace wex::test {
namespace {

// The window, 50 x 18 centred on the 80 x 25 screen, and its viewer inside.
constexpr TRect kWindow(15, 3, 65, 21);
constexpr TRect kViewer(17, 4, 63, 20);

// A paragraph whose cross references are written "{text|context}"; blanks inside a
// reference are stored as 0xFF.
struct Para {
  std::string source;
  bool wrap;
};

THelpTopic MakeTopic(const std::vector<Para>& paras) {
  THelpTopic topic;
  int offset = 0;  // characters of the topic text before this paragraph
  for (const Para& p : paras) {
    TParagraph out;
    out.Wrap = p.wrap;
    for (std::size_t i = 0; i < p.source.size(); ++i) {
      if (p.source[i] != '{') {
        out.Text += p.source[i];
        continue;
      }
      const std::size_t bar = p.source.find('|', i), close = p.source.find('}', i);
      std::string text = p.source.substr(i + 1, bar - i - 1);
      for (char& c : text)
        if (c == ' ') c = char(0xFF);
      topic.CrossRefs.push_back(
          TCrossRef{uint16_t(std::stoi(p.source.substr(bar + 1, close - bar - 1))),
                    int16_t(offset + int(out.Text.size()) + 1), uint8_t(text.size())});
      out.Text += text;
      i = close;
    }
    offset += int(out.Text.size());
    topic.Paragraphs.push_back(out);
  }
  return topic;
}

std::string HelpFileBytes(const std::vector<std::pair<uint16_t, THelpTopic>>& topics) {
  std::string out;
  AppendLong(out, kHelpMagic);
  AppendLong(out, 0);
  AppendLong(out, 0);
  THelpIndex index;
  for (const auto& [context, topic] : topics) {
    index.Add(context, int32_t(out.size()));
    StoreHelpTopic(out, topic);
  }
  const int32_t indexPos = int32_t(out.size());
  StoreHelpIndex(out, index);
  PatchLong(out, 4, int32_t(out.size() - 8));
  PatchLong(out, kHelpIndexPosOffset, indexPos);
  return out;
}

// A topic of `n` numbered lines that do not wrap, one of them holding a reference to 5 and
// one running far to the right.
THelpTopic LongTopic(int n, int refLine) {
  std::vector<Para> paras;
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += "Line " + std::to_string(i);
    if (i == refLine) text += " {back home|5}";
    if (i == 2) text += " " + std::string(60, '-') + "END";
    text += "\r";
  }
  paras.push_back({text, false});
  return MakeTopic(paras);
}

const std::vector<std::pair<uint16_t, THelpTopic>> kTopics = {
    {5,
     MakeTopic(
         {{" Encrypting\r", false},
          {"\rPress the {Encrypt button|7} to encode the original file with the {password|8} you "
           "entered before.",
           true},
          {"\rSee also {Long topic|9}.\r", false}})},
    {7, MakeTopic({{" Buttons\r", false}, {"\rBack to {Encrypting|5}.", true}})},
    {8, MakeTopic({{" Password\r", false}})},
    {9, LongTopic(40, 30)},
};

std::unique_ptr<THelpFile> HelpFile() {
  return std::make_unique<THelpFile>(HelpFileBytes(kTopics));
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class HelpWindowTest : public ::testing::Test {
 protected:
  // Runs a help window at `context` modally in the application, as the program does,
  // after the keys and looks pushed so far.
  uint16_t Run(uint16_t context) {
    window = std::make_unique<THelpWindow>(HelpFile(), context);
    return Application->ExecView(window.get());
  }
  void Keys(std::initializer_list<KeyInput> keys) {
    for (KeyInput k : keys) rig.backend.Push(k);
  }
  void Click(TPoint p, bool twice = false) {
    rig.backend.PushMouse(InputKind::MouseDown, p.X, p.Y, kLeftButton, twice);
    rig.backend.PushMouse(InputKind::MouseUp, p.X, p.Y, 0);
  }
  Rows ViewerText() {
    Rows rows = TextRows(rig.screen, kViewer);
    for (std::string& r : rows) r = Trimmed(r);
    return rows;
  }
  // The viewer's attributes: t text, r reference, R selected reference.
  Rows ViewerAttrs() {
    return AttrRows(rig.screen, kViewer, {{0x30, 't'}, {0x3E, 'r'}, {0x1E, 'R'}});
  }
  THelpViewer& Viewer() { return *window->Viewer; }

  ScreenRig rig;
  std::unique_ptr<THelpWindow> window;
};

// The help window's colours (application entries 64 to 71) and its surroundings.
const std::map<uint8_t, char> kHelpLegend = {
    {0x3F, 'F'},  // active frame
    {0x3A, 'i'},  // frame icons
    {0x30, 't'},  // help text
    {0x3E, 'r'},  // cross reference
    {0x1E, 'R'},  // selected cross reference
    {0x13, 'b'},  // scroll bars
    {0x08, 's'},  // shadow
    {0x71, 'B'},  // desktop
};

TEST_F(HelpWindowTest, DrawsTheTopicWrappedWithItsReferencesInTheirColours) {
  Rows text, attrs;
  rig.Look([&] {
    text = TextRows(rig.screen, TRect(kWindow.A.X, kWindow.A.Y, kWindow.B.X + 2, kWindow.B.Y + 1));
    attrs = AttrRows(rig.screen, TRect(kWindow.A.X, kWindow.A.Y, kWindow.B.X + 2, kWindow.B.Y + 1),
                     kHelpLegend);
  });
  Keys({keys::Esc});
  EXPECT_EQ(Run(5), cmClose);
  const std::string blank = "║" + std::string(48, ' ') + "▓░░";
  EXPECT_EQ(text, (Rows{
                      "╔═[■]═════════════════ Help ═════════════════[↑]═╗░░",
                      "║  Encrypting                                    ▲░░",
                      blank,
                      "║ Press the Encrypt button to encode the         ▓░░",
                      "║ original file with the password you entered    ▓░░",
                      "║ before.                                        ▓░░",
                      blank,
                      "║ See also Long topic.                           ▓░░",
                      blank,
                      blank,
                      blank,
                      blank,
                      blank,
                      blank,
                      blank,
                      blank,
                      "║" + std::string(48, ' ') + "▼░░",
                      "╚═◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘░░",
                      "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
                  }));
  const std::string plain = "FF" + std::string(46, 't') + "Fbss";
  EXPECT_EQ(attrs,
            (Rows{
                "FFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFiFFFBB",
                plain,
                plain,
                "FFttttttttttRRRRRRRRRRRRRRttttttttttttttttttttttFbss",  // the selected reference
                "FFtttttttttttttttttttttttrrrrrrrrtttttttttttttttFbss",
                plain,
                plain,
                "FFtttttttttrrrrrrrrrrtttttttttttttttttttttttttttFbss",
                plain,
                plain,
                plain,
                plain,
                plain,
                plain,
                plain,
                plain,
                plain,
                "FFbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbiiss",
                "BBssssssssssssssssssssssssssssssssssssssssssssssssss",
            }));
}

TEST_F(HelpWindowTest, BlanksInsideAReferenceShowAsBlanks) {
  uint8_t between = 0;
  rig.Look(
      [&] { between = rig.screen.at(kViewer.A.X + 17, kViewer.A.Y + 2).ch; });  // "Encrypt button"
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(between, ' ');
  // The topic itself keeps its stored 0xFF.
  EXPECT_NE(Viewer().Layout().Lines[2].find(char(0xFF)), std::string::npos);
}

// Which of the viewer's references shows selected: the attribute rows of the three lines
// that hold them.
TEST_F(HelpWindowTest, TabAndShiftTabSelectTheReferencesInTurn) {
  struct Case {
    std::vector<KeyInput> keys;
    int selected;
  };
  const Case cases[] = {
      {{}, 1},
      {{keys::Tab}, 2},
      {{keys::Tab, keys::Tab}, 3},
      {{keys::Tab, keys::Tab, keys::Tab}, 1},  // wraps from the last to the first
      {{keys::ShiftTab}, 3},                   // and from the first to the last
      {{keys::Tab, keys::ShiftTab}, 1},
      {{keys::ShiftTab, keys::ShiftTab}, 2},
  };
  // The first cell of each reference on screen.
  const TPoint refCells[] = {{kViewer.A.X + 10, kViewer.A.Y + 2},
                             {kViewer.A.X + 23, kViewer.A.Y + 3},
                             {kViewer.A.X + 9, kViewer.A.Y + 6}};
  for (const Case& c : cases) {
    std::vector<uint8_t> attrs;
    for (KeyInput k : c.keys) rig.backend.Push(k);
    rig.Look([&] {
      for (TPoint p : refCells) attrs.push_back(rig.screen.at(p.X, p.Y).attr);
    });
    Keys({keys::Esc});
    Run(5);
    std::vector<uint8_t> expected(3, 0x3E);
    expected[std::size_t(c.selected - 1)] = 0x1E;
    EXPECT_EQ(attrs, expected) << "selected " << c.selected;
    EXPECT_EQ(Viewer().Selected, c.selected);
  }
}

TEST_F(HelpWindowTest, EnterFollowsTheSelectedReference) {
  Rows first, second, back;
  Rows secondAttrs;
  Keys({keys::Enter});  // "Encrypt button" -> topic 7
  rig.Look([&] {
    first = ViewerText();
    secondAttrs = ViewerAttrs();
  });
  Keys({keys::Enter});  // "Encrypting" -> topic 5
  rig.Look([&] { back = ViewerText(); });
  Keys({keys::Tab, keys::Enter});  // "password" -> topic 8
  rig.Look([&] { second = ViewerText(); });
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(Rows(first.begin(), first.begin() + 4),
            (Rows{" Buttons", "", "Back to Encrypting.", ""}));
  EXPECT_EQ(secondAttrs[2].substr(0, 20),
            "ttttttttRRRRRRRRRRtt");  // its first reference is selected
  EXPECT_EQ(back[0], " Encrypting");
  EXPECT_EQ(second[0], " Password");
  EXPECT_EQ(Viewer().Selected, 1);
}

TEST_F(HelpWindowTest, EscEndsTheModalWindowWithClose) {
  Keys({keys::Esc});
  EXPECT_EQ(Run(5), cmClose);
  // The window is gone from the screen: the desktop shows again where it stood.
  std::string desktop;
  for (int i = 0; i < kWindow.Width(); ++i) desktop += "░";
  EXPECT_EQ(RowText(rig.screen, kWindow.A.Y + 1, kWindow.A.X, kWindow.B.X), desktop);
}

TEST_F(HelpWindowTest, EscClosesAWindowThatIsNotModal) {
  auto* w = new THelpWindow(HelpFile(), 5);
  DeskTop->Insert(w);
  bool shown = false;
  rig.Look([&] { shown = DeskTop->IndexOf(w) >= 0; });
  Keys({keys::Esc, keys::Alt('x')});
  rig.app->Run();
  EXPECT_TRUE(shown);
  EXPECT_EQ(DeskTop->IndexOf(w), -1);  // closed and destroyed by its own close handling
}

TEST_F(HelpWindowTest, ScrollingKeysMoveOverTheTopic) {
  struct Case {
    std::vector<KeyInput> keys;
    TPoint delta;
  };
  // 40 lines in a view of 16: the last top line is 24. 78 columns in 46: the last left
  // column is 32.
  const Case cases[] = {
      {{keys::Down}, {0, 1}},
      {{keys::Down, keys::Down, keys::Up}, {0, 1}},
      {{keys::PgDn}, {0, 15}},
      {{keys::PgDn, keys::PgDn}, {0, 24}},
      {{keys::PgDn, keys::PgUp}, {0, 0}},
      {{keys::CtrlPgDn}, {0, 24}},
      {{keys::CtrlPgDn, keys::CtrlPgUp}, {0, 0}},
      {{keys::Up}, {0, 0}},
      {{keys::Right}, {1, 0}},
      {{keys::CtrlRight}, {32, 0}},
      {{keys::End}, {32, 0}},
      {{keys::End, keys::Left}, {31, 0}},
      {{keys::End, keys::Home}, {0, 0}},
      {{keys::Ctrl('x'), keys::Ctrl('d')}, {1, 1}},
  };
  for (const Case& c : cases) {
    Rows text;
    for (KeyInput k : c.keys) rig.backend.Push(k);
    rig.Look([&] { text = ViewerText(); });
    Keys({keys::Esc});
    Run(9);
    const std::string note = std::to_string(c.delta.X) + "," + std::to_string(c.delta.Y);
    EXPECT_EQ(Viewer().Delta, c.delta) << note;
    // The screen shows the topic from that line and column.
    const std::string& top = Viewer().Layout().Lines[std::size_t(c.delta.Y)];
    EXPECT_EQ(
        text[0],
        Trimmed(top.size() > std::size_t(c.delta.X) ? top.substr(std::size_t(c.delta.X), 46) : ""))
        << note;
  }
}

// The wheel over the text or over the vertical scroll bar scrolls three lines a notch,
// within the topic; over the horizontal bar one column.
TEST_F(HelpWindowTest, TheWheelScrollsTheTopic) {
  const TPoint text{30, 10};
  const TPoint verticalBar{kWindow.B.X - 1, 10};
  const TPoint horizontalBar{30, kWindow.B.Y - 1};
  struct Case {
    const char* what;
    std::vector<std::pair<TPoint, int>> notches;
    TPoint delta;
  };
  const Case cases[] = {
      {"a notch down over the text", {{text, 1}}, {0, 3}},
      {"two down and one up", {{text, 1}, {text, 1}, {text, -1}}, {0, 3}},
      {"up at the top", {{text, -1}}, {0, 0}},
      {"ten down: the last top line", std::vector<std::pair<TPoint, int>>(10, {text, 1}), {0, 24}},
      {"a notch down over the vertical bar", {{verticalBar, 1}}, {0, 3}},
      {"a notch down over the horizontal bar", {{horizontalBar, 1}}, {1, 0}},
  };
  for (const Case& c : cases) {
    Rows shown;
    for (const auto& [at, notch] : c.notches) rig.backend.PushWheel(at.X, at.Y, notch);
    rig.Look([&] { shown = ViewerText(); });
    Keys({keys::Esc});
    Run(9);
    EXPECT_EQ(Viewer().Delta, c.delta) << c.what;
    const std::string& top = Viewer().Layout().Lines[std::size_t(c.delta.Y)];
    EXPECT_EQ(shown[0], Trimmed(top.substr(std::size_t(c.delta.X), 46))) << c.what;
  }
}

TEST_F(HelpWindowTest, ScrollingShowsTheLinesAndColumnsOnScreen) {
  Rows down, right;
  Keys({keys::PgDn});
  rig.Look([&] { down = ViewerText(); });
  Keys({keys::CtrlPgUp, keys::End});
  rig.Look([&] { right = ViewerText(); });
  Keys({keys::Esc});
  Run(9);
  EXPECT_EQ(down[0], "Line 16");
  EXPECT_EQ(down[15], "Line 31");
  EXPECT_EQ(down[14], "Line 30 back home");
  EXPECT_EQ(right[1], std::string(35, '-') + "END");  // "Line 2 " and 60 dashes, from column 32
  EXPECT_EQ(right[0], "");
}

TEST_F(HelpWindowTest, TabScrollsTheSelectedReferenceIntoView) {
  Rows text, attrs;
  Keys({keys::Tab});  // the only reference: selected again, on line 30
  rig.Look([&] {
    text = ViewerText();
    attrs = ViewerAttrs();
  });
  Keys({keys::Esc});
  Run(9);
  EXPECT_EQ(Viewer().Delta, (TPoint{0, 14}));
  EXPECT_EQ(text[15], "Line 30 back home");
  EXPECT_EQ(attrs[15].substr(0, 17), "ttttttttRRRRRRRRR");
}

TEST_F(HelpWindowTest, AClickSelectsAReferenceAndADoubleClickFollowsIt) {
  Rows text;
  int selectedAfterClick = 0;
  Click({kViewer.A.X + 25, kViewer.A.Y + 3});  // on "password"
  rig.Look([&] { selectedAfterClick = Viewer().Selected; });
  Click({kViewer.A.X + 30, kViewer.A.Y + 1});        // not on a reference: nothing changes
  Click({kViewer.A.X + 11, kViewer.A.Y + 6}, true);  // a double click on "Long topic"
  rig.Look([&] { text = ViewerText(); });
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(selectedAfterClick, 2);
  EXPECT_EQ(text[0], "Line 1");
}

TEST_F(HelpWindowTest, AContextWithoutATopicShowsTheNotice) {
  Rows text;
  rig.Look([&] { text = ViewerText(); });
  Keys({keys::Esc});
  Run(20);  // above every context of the file
  EXPECT_EQ(Rows(text.begin(), text.begin() + 3),
            (Rows{"", " No help available in this context.", ""}));
}

TEST_F(HelpWindowTest, GrowingTheWindowWrapsTheTopicToTheNewWidth) {
  Rows text;
  Keys({keys::F(5)});  // zoom: the window fills the application
  rig.Look([&] { text = TextRows(rig.screen, TRect(2, 1, 78, 6)); });
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(Viewer().Size, (TPoint{76, 23}));
  EXPECT_EQ(Trimmed(text[2]),
            "Press the Encrypt button to encode the original file with the password you");
  EXPECT_EQ(Trimmed(text[3]), "entered before.");
}

// The frame's mouse handling while the window runs modally in the application.
TEST_F(HelpWindowTest, AClickOnTheCloseIconEndsTheWindow) {
  // Every cell of [■], a press and a release on the same cell.
  for (int x = kWindow.A.X + 2; x <= kWindow.A.X + 4; ++x) {
    Click({x, kWindow.A.Y});
    EXPECT_EQ(Run(5), cmClose) << x;
    EXPECT_EQ(rig.backend.pending(), 0u) << x;
  }
}

TEST_F(HelpWindowTest, ACloseIconPressReleasedElsewhereDoesNotClose) {
  rig.backend.PushMouse(InputKind::MouseDown, kWindow.A.X + 3, kWindow.A.Y, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseMove, kWindow.A.X + 9, kWindow.A.Y + 4, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseUp, kWindow.A.X + 9, kWindow.A.Y + 4, 0);
  bool stillOpen = false;
  rig.Look([&] { stillOpen = window->Owner != nullptr; });
  Keys({keys::Esc});
  Run(5);
  EXPECT_TRUE(stillOpen);
}

TEST_F(HelpWindowTest, TheZoomIconZoomsAndUnzooms) {
  TRect zoomed, back;
  std::string zoomedTop;
  Click({kWindow.B.X - 4, kWindow.A.Y});  // the ↑ of [↑]
  rig.Look([&] {
    zoomed = window->GetBounds();
    zoomedTop = RowText(rig.screen, 0, 74, 79);
  });
  Click({76, 0});  // the ↕ of [↕], now at the right of the whole screen
  rig.Look([&] { back = window->GetBounds(); });
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(zoomed, TRect(0, 0, 80, 25));
  EXPECT_EQ(zoomedTop, "═[↕]═");
  EXPECT_EQ(back, kWindow);
}

TEST_F(HelpWindowTest, DraggingTheTopEdgeMovesTheWindow) {
  TRect moved;
  std::string title;
  rig.backend.PushMouse(InputKind::MouseDown, 30, kWindow.A.Y, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseMove, 28, kWindow.A.Y + 1, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseMove, 25, kWindow.A.Y + 2, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseUp, 25, kWindow.A.Y + 2, 0);
  rig.Look([&] {
    moved = window->GetBounds();
    title = RowText(rig.screen, kWindow.A.Y + 2, 10, 60);
  });
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(moved, TRect(10, 5, 60, 23));
  EXPECT_EQ(title, "╔═[■]═════════════════ Help ═════════════════[↑]═╗");
}

TEST_F(HelpWindowTest, DraggingTheCornerResizesTheWindowAndWrapsTheText) {
  TRect grown;
  Rows text;
  rig.backend.PushMouse(InputKind::MouseDown, kWindow.B.X - 1, kWindow.B.Y - 1, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseMove, kWindow.B.X + 9, kWindow.B.Y - 3, kLeftButton);
  rig.backend.PushMouse(InputKind::MouseUp, kWindow.B.X + 9, kWindow.B.Y - 3, 0);
  rig.Look([&] {
    grown = window->GetBounds();
    text = TextRows(rig.screen, TRect(kViewer.A.X, kViewer.A.Y, kViewer.A.X + 56, kViewer.A.Y + 5));
  });
  Keys({keys::Esc});
  Run(5);
  EXPECT_EQ(grown, TRect(15, 3, 75, 19));
  EXPECT_EQ(Viewer().Size, (TPoint{56, 14}));
  // 56 columns: the paragraph wraps after "original" now, not after "the".
  EXPECT_EQ(Trimmed(text[2]), "Press the Encrypt button to encode the original file");
  EXPECT_EQ(Trimmed(text[3]), "with the password you entered before.");
}

// Run by the program, the help window is the only active window: the desktop's window
// below turns passive and is active again afterwards, its input line's text selected.
TEST_F(HelpWindowTest, TheDesktopsWindowIsPassiveWhileHelpIsUp) {
  auto* below = new TWindow(TRect(0, 0, 40, 10), "Below", wnNoNumber);
  auto* line = new TInputLine(TRect(2, 2, 20, 3), 30);
  below->Insert(line);
  DeskTop->Insert(below);
  line->Data = "text";
  line->SelectAll(false);
  bool activeUnder = true;
  uint8_t cornerUnder = 0;
  rig.Look([&] {
    activeUnder = (below->State & sfActive) != 0;
    cornerUnder = rig.screen.at(0, 1).ch;
  });
  Keys({keys::Esc});
  EXPECT_TRUE(below->State & sfActive);
  Run(5);
  EXPECT_FALSE(activeUnder);
  EXPECT_EQ(cornerUnder, 0xDA);  // ┌
  EXPECT_TRUE(below->State & sfActive);
  EXPECT_EQ(rig.screen.at(0, 1).ch, 0xC9);  // ╔
  EXPECT_EQ(line->SelEnd, 4);
  EXPECT_TRUE(line->State & sfFocused);
}

class RunHelpWindowTest : public HelpWindowTest {
 protected:
  TempDir dir;
};

TEST_F(RunHelpWindowTest, ShowsTheHelpFileAtTheContext) {
  const std::string path = (dir.path() / "test.hlp").string();
  std::ofstream(path, std::ios::binary) << HelpFileBytes(kTopics);
  Rows title, text;
  rig.Look([&] {
    title = TextRows(rig.screen, TRect(kWindow.A.X, kWindow.A.Y, kWindow.B.X, kWindow.A.Y + 1));
    text = ViewerText();
  });
  Keys({keys::Esc});
  EXPECT_TRUE(RunHelpWindow(path, 7));
  EXPECT_EQ(title[0], "╔═[■]═════════════════ Help ═════════════════[↑]═╗");
  EXPECT_EQ(text[0], " Buttons");
}

TEST_F(RunHelpWindowTest, AFileThatCannotBeOpenedShowsNothing) {
  const std::string before = rig.screen.Text();
  EXPECT_FALSE(RunHelpWindow((dir.path() / "missing.hlp").string(), 0));
  const std::string damaged = (dir.path() / "damaged.hlp").string();
  std::ofstream(damaged, std::ios::binary) << "not a help file";
  EXPECT_FALSE(RunHelpWindow(damaged, 0));
  EXPECT_EQ(rig.screen.Text(), before);
  EXPECT_EQ(rig.backend.pending(), 0u);
}

}  // namespace
}  // namespace wex::test
