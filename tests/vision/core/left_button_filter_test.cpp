// Of the mouse only what the left button does: a table of event sequences and what of each
// goes through.
#include "vision/left_button_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wex {
namespace {

// One event given to the filter and the verdict expected for it. Steps expected to be dropped
// leave keptButtons at 0, as it is not compared for them.
struct Step {
  uint16_t what;
  // The buttons down once the event has happened, so a release names what is still held: 0 after a
  // plain click, R when the left goes up while the right stays down.
  uint8_t buttons;
  bool kept;
  uint8_t keptButtons = 0;  // the buttons a kept event names
};

TEST(LeftButtonFilterTest, OnlyTheLeftButtonsPressDragAndReleaseGoThrough) {
  constexpr uint8_t L = mbLeftButton, R = mbRightButton, M = mbMiddleButton;
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The order of steps within a case matters, because the verdict depends on what came before.
  // With the left held, pressing the right (L | R) is dropped, a move with L | R is kept but
  // reduced to L, the right's release (L still down) is dropped, and the final release with 0 is
  // kept.
  const Case cases[] = {
      {"a left click", {{evMouseDown, L, true, L}, {evMouseUp, 0, true, 0}}},
      {"a left drag with its repeats",
       {{evMouseDown, L, true, L}, {evMouseMove, L, true, L}, {evMouseAuto, L, true, L},
        {evMouseUp, 0, true, 0}}},
      {"a right click", {{evMouseDown, R, false}, {evMouseUp, 0, false}}},
      {"a middle drag", {{evMouseDown, M, false}, {evMouseMove, M, false}, {evMouseAuto, M, false},
                         {evMouseUp, 0, false}}},
      {"a release without a press", {{evMouseUp, 0, false}}},
      {"a move without a button", {{evMouseMove, 0, false}}},
      {"the left pressed while the right is held",
       {{evMouseDown, R, false}, {evMouseDown, L | R, false}, {evMouseMove, L | R, false},
        {evMouseUp, L, false}, {evMouseUp, 0, false}}},
      {"the right pressed and released while the left is held",
       {{evMouseDown, L, true, L}, {evMouseDown, L | R, false}, {evMouseMove, L | R, true, L},
        {evMouseUp, L, false}, {evMouseUp, 0, true, 0}}},
      {"the left released while the right stays held",
       {{evMouseDown, L, true, L}, {evMouseDown, L | R, false}, {evMouseUp, R, true, 0},
        {evMouseMove, R, false}, {evMouseUp, 0, false}}},
      {"a press after a release that never came",
       {{evMouseDown, L, true, L}, {evMouseDown, L, true, L}, {evMouseUp, 0, true, 0}}},
      {"a move that finds the left button up ends its drag",
       {{evMouseDown, L, true, L}, {evMouseMove, 0, false}, {evMouseUp, 0, false}}},
      {"the wheel, with or without buttons held",
       {{evMouseWheel, 0, true, 0}, {evMouseWheel, R, true, 0}, {evMouseDown, L, true, L},
        {evMouseWheel, L, true, L}}},
      {"keys and commands", {{evKeyDown, 0, true}, {evCommand, 0, true}}},
  };
  for (const Case& c : cases) {
    // A fresh filter for each case, so that a press left over from one cannot let through the lone
    // release that another expects to be dropped.
    TLeftButtonFilter filter;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      TEvent event;
      event.What = s.what;
      event.Mouse.Buttons = s.buttons;
      EXPECT_EQ(filter.Keep(event), s.kept) << c.what << ", step " << i;
      // Keep edits the event in place, so the buttons are read back after the call; keys and
      // commands have none to compare.
      if (s.kept && (s.what & evMouse)) {
        EXPECT_EQ(event.Mouse.Buttons, s.keptButtons) << c.what << ", step " << i;
      }
    }
  }
}

}  // namespace
}  // namespace wex
