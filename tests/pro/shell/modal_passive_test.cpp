// The settings window under the boxes and dialogs run modally on the desktop: passive (single
// frame, nothing focused) while the box is up, active again afterwards with the focused name
// field's whole text selected, so that typing replaces it.
#include <gtest/gtest.h>

#include "pro/shell/commands.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/controls/input_line.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex::test {
namespace {

// The settings window's top left corner on the screen, and a cell of its top edge.
constexpr int kCornerX = 1, kCornerY = 2;
constexpr int kEdgeX = 10;

struct FrameLook {
  uint8_t corner = 0, edge = 0, edgeAttr = 0;
  bool windowActive = false, fieldFocused = false;
};

class ModalPassiveTest : public ShellTest {
 public:
  FrameLook LookAtFrame() const {
    FrameLook f;
    f.corner = screen.at(kCornerX, kCornerY).ch;
    f.edge = screen.at(kEdgeX, kCornerY).ch;
    f.edgeAttr = screen.at(kEdgeX, kCornerY).attr;
    f.windowActive = (app->SettingsWindow->State & sfActive) != 0;
    f.fieldFocused = (app->OriginalInput->State & sfFocused) != 0;
    return f;
  }
};

struct ModalCase {
  const char* what;
  std::vector<KeyInput> open;    // from the original name field
  std::vector<KeyInput> answer;  // closes the box or dialog again
};

TEST_F(ModalPassiveTest, TheSettingsWindowIsPassiveUnderEveryModalViewAndActiveAfter) {
  const ModalCase cases[] = {
      {"information box (no password yet)", {keys::Alt('c')}, {keys::Enter}},
      {"error box (no help file)", {keys::F(1)}, {keys::Enter}},
      {"error box closed with Esc", {keys::Alt('v'), keys::Char('o')}, {keys::Esc}},
      {"file dialog", {keys::Ctrl('o')}, {keys::Esc}},
  };
  for (const ModalCase& c : cases) {
    settings.ViewerName = (dir.path() / "noviewer").string();
    settings.ViewerNamed = true;
    Start();
    FrameLook before, under, after;
    std::string fieldAfter;
    Push({keys::Tab});  // to the original name field
    Look([&] { before = LookAtFrame(); });
    for (const KeyInput& k : c.open) backend.Push(k);
    WhenBoxUp([&] { under = LookAtFrame(); }, c.answer, [&] {
      Look([&] { after = LookAtFrame(); });
      Push({keys::Char('n'), keys::Char('e'), keys::Char('w')});
      Look([&] { fieldAfter = app->OriginalInput->Data; });
      Push({keys::Alt('x')});
    });
    app->Run();

    EXPECT_EQ(before.corner, 0xC9) << c.what;  // ╔
    EXPECT_TRUE(before.windowActive) << c.what;
    EXPECT_TRUE(before.fieldFocused) << c.what;
    EXPECT_EQ(under.corner, 0xDA) << c.what;  // ┌
    EXPECT_EQ(under.edge, 0xC4) << c.what;    // ─
    EXPECT_NE(under.edgeAttr, before.edgeAttr) << c.what;  // passive frame colour
    EXPECT_FALSE(under.windowActive) << c.what;
    EXPECT_FALSE(under.fieldFocused) << c.what;
    EXPECT_EQ(after.corner, 0xC9) << c.what;
    EXPECT_EQ(after.edgeAttr, before.edgeAttr) << c.what;
    EXPECT_TRUE(after.windowActive) << c.what;
    EXPECT_TRUE(after.fieldFocused) << c.what;
    // The field's text was selected again: typing replaced it.
    EXPECT_EQ(fieldAfter, "new") << c.what;
    app.reset();
  }
}

// The help window is run by the application, not on the desktop: under it too the settings
// window is passive, also when F1 came from an open menu box, and active again after.
TEST_F(ModalPassiveTest, TheSettingsWindowIsPassiveUnderTheHelpWindow) {
  struct HelpCase {
    const char* what;
    std::vector<KeyInput> open;
    std::vector<KeyInput> close;  // the help window, then what was open under it
  };
  const HelpCase cases[] = {
      {"F1", {keys::F(1)}, {keys::Esc}},
      {"F1 with a menu box open", {keys::Alt('f'), keys::F(1)}, {keys::Esc, keys::Esc}},
      {"F1 on an item of a menu box further down", {keys::Alt('f'), keys::Down, keys::F(1)},
       {keys::Esc, keys::Esc}},
      {"the Help menu's first item", {keys::Alt('h'), keys::Char('w')}, {keys::Esc}},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithHelpFile();
    FrameLook before, under, after;
    bool helpUp = false;
    // The frame's top right corner, which neither a menu box nor the help window covers.
    uint8_t cornerBefore = 0, cornerUnder = 0, cornerAfter = 0;
    const auto corner = [this] { return screen.at(76, kCornerY).ch; };
    Push({keys::Tab});
    Look([&] {
      before = LookAtFrame();
      cornerBefore = corner();
    });
    for (const KeyInput& k : c.open) backend.Push(k);
    Look([&] {
      under = LookAtFrame();
      cornerUnder = corner();
      helpUp = app->HelpInUse;
    });
    for (const KeyInput& k : c.close) backend.Push(k);
    Look([&] {
      after = LookAtFrame();
      cornerAfter = corner();
    });
    RunKeys({});
    ASSERT_TRUE(helpUp);
    EXPECT_TRUE(before.windowActive);
    EXPECT_EQ(cornerBefore, 0xBB);  // ╗
    EXPECT_EQ(cornerUnder, 0xBF);   // ┐
    EXPECT_FALSE(under.windowActive);
    EXPECT_FALSE(under.fieldFocused);
    EXPECT_EQ(cornerAfter, 0xBB);
    EXPECT_TRUE(after.windowActive);
    EXPECT_TRUE(after.fieldFocused);
    app.reset();
  }
}

TEST_F(ModalPassiveTest, TypingAfterTheBoxReplacesTheNameInsteadOfAppendingToIt) {
  settings.OriginalName = "WEXILED!.TXT";
  Start();
  std::string afterFirst;
  Push({keys::Tab});
  backend.PushText("missng.txt");
  Look([&] { afterFirst = app->OriginalInput->Data; });
  backend.Push(keys::Alt('c'));
  WhenBoxUp([] {}, {keys::Enter}, [&] {
    backend.PushText("WEXILED!.TXT");
    Push({keys::Alt('x')});
  });
  app->Run();
  EXPECT_EQ(afterFirst, "missng.txt");
  EXPECT_EQ(app->OriginalInput->Data, "WEXILED!.TXT");
}

}  // namespace
}  // namespace wex::test
