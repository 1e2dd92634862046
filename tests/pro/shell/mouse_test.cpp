// The mouse in wexpro: right and middle buttons do nothing anywhere, also over an open menu
// where a release chooses an item; the wheel scrolls the file list, the history lists and
// the help window.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/cp437.h"
#include "pro/shell/commands.h"
#include "tests/pro/shell/shell_fixture.h"
#include "vision/controls/history_list.h"
#include "vision/controls/list_viewer.h"
#include "vision/controls/scroll_bar.h"
#include "vision/help_view/help_viewer.h"
#include "vision/menu_view.h"

namespace wex::test {
namespace {

// Where a text stands on the screen: its first cell.
TPoint CellOf(const VideoBuffer& screen, const std::string& cp437) {
  for (int y = 0; y < VideoBuffer::kRows; ++y) {
    const std::size_t x = screen.RowBytes(y).find(cp437);
    if (x != std::string::npos) return TPoint{int(x), y};
  }
  ADD_FAILURE() << "not on the screen: " << cp437;
  return TPoint{0, 0};
}

struct MouseStep {
  InputKind kind;
  uint8_t buttons;
  TPoint offset;  // from the item aimed at
};

TEST_F(ShellTest, RightAndMiddleButtonsDoNothingOverAnOpenMenu) {
  using K = InputKind;
  constexpr uint8_t L = kLeftButton, R = kRightButton, M = kMiddleButton;
  struct Case {
    const char* what;
    std::vector<MouseStep> steps;
    bool quits;
  };
  const Case cases[] = {
      {"a right click on Exit", {{K::MouseDown, R, {}}, {K::MouseUp, 0, {}}}, false},
      {"a middle click on Exit", {{K::MouseDown, M, {}}, {K::MouseUp, 0, {}}}, false},
      {"the right button pressed elsewhere and released on Exit",
       {{K::MouseDown, R, {40, 10}}, {K::MouseMove, R, {20, 5}}, {K::MouseUp, 0, {}}},
       false},
      {"the right button dragged from the item above onto Exit",
       {{K::MouseDown, R, {0, -2}}, {K::MouseMove, R, {0, -1}}, {K::MouseMove, R, {}},
        {K::MouseUp, 0, {}}},
       false},
      {"the left button pressed while the right is held, both released on Exit",
       {{K::MouseDown, R, {}}, {K::MouseDown, L | R, {}}, {K::MouseUp, L, {}},
        {K::MouseUp, 0, {}}},
       false},
      {"the right button released while the left is held, off the menu",
       {{K::MouseDown, L, {}}, {K::MouseDown, L | R, {}}, {K::MouseUp, L, {}},
        {K::MouseMove, L, {50, 10}}, {K::MouseUp, 0, {50, 10}}},
       false},
      // Last, since it leaves the rest of its script unread: the aim is right.
      {"a left click on Exit ends the program", {{K::MouseDown, L, {}}, {K::MouseUp, 0, {}}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    bool lookedAfter = false, menuOpen = false, quitBefore = false;
    backend.Push(keys::Alt('f'));
    Look([&] {
      const TPoint exit = CellOf(screen, "Exit");
      for (const MouseStep& s : c.steps)
        backend.PushMouse(s.kind, exit.X + s.offset.X, exit.Y + s.offset.Y, s.buttons);
      backend.PushAction([&] {
        lookedAfter = true;
        menuOpen = dynamic_cast<TMenuView*>(TView::TheTopView) != nullptr;
        quitBefore = std::find(app->Commands.begin(), app->Commands.end(), cmQuit) !=
                     app->Commands.end();
      });
      backend.Push(keys::Esc);
      backend.Push(keys::Alt('x'));
    });
    app->Run();
    if (c.quits) {
      EXPECT_FALSE(lookedAfter);
      EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmQuit});
    } else {
      EXPECT_TRUE(lookedAfter);
      EXPECT_FALSE(quitBefore);
      // The menu is still open for the Esc that follows.
      EXPECT_TRUE(menuOpen);
    }
    app.reset();
  }
}

TEST_F(ShellTest, RightAndMiddleButtonsDoNothingOnTheStatusLineAndTheBar) {
  for (const uint8_t button : {kRightButton, kMiddleButton}) {
    for (const char* aim : {"Alt-X Exit", "File names"}) {
      SCOPED_TRACE(std::string(aim) + " with button " + std::to_string(button));
      Start();
      const TPoint at = CellOf(screen, aim);
      backend.PushMouse(InputKind::MouseDown, at.X + 1, at.Y, button);
      backend.PushMouse(InputKind::MouseUp, at.X + 1, at.Y, 0);
      bool menuOpen = true;
      Look([&] { menuOpen = dynamic_cast<TMenuView*>(TView::TheTopView) != nullptr; });
      RunKeys({});
      EXPECT_FALSE(menuOpen);
      EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmQuit});  // the Alt+X of RunKeys only
      app.reset();
    }
  }
}

}  // namespace
}  // namespace wex::test
