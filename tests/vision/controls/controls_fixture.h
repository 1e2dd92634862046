#pragma once
// What the control tests share: an application on a scripted terminal, dialogs on its
// desktop, feeding input through the application's event loop, and reading screen regions
// as a text grid and, apart from it, an attribute grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"
#include "vision/application.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex::test {

using Rows = std::vector<std::string>;

// The characters of a screen region (screen coordinates), one UTF-8 string per row.
Rows TextRows(const VideoBuffer& screen, const TRect& region);
// The attributes of a region, one legend letter per cell ('?' for an attribute the legend
// does not name).
using Legend = std::map<char, uint8_t>;
Rows AttrRows(const VideoBuffer& screen, const TRect& region, const Legend& legend);

// The application of the tests: the standard desktop, menu bar and status line; it notes
// every command that reaches it.
class RecordingApp : public TApplication {
 public:
  RecordingApp(VideoBuffer& screen, Keyboard& keyboard);
  void HandleEvent(TEvent& event) override;
  std::vector<uint16_t> Commands;
};

class ControlsTest : public ::testing::Test {
 public:
  ControlsTest();
  ~ControlsTest() override;

  // A dialog inserted into the desktop; r is relative to the desktop (screen row 1).
  TDialog* NewDialog(const TRect& r, const std::string& title = "");
  // Hands every scripted input (and what the views post in return) to the application,
  // as its event loop would.
  void Pump();
  void Key(KeyInput key);
  void Keys(std::initializer_list<KeyInput> keys);
  void Text(std::string_view cp437);
  void Click(TPoint where, bool doubleClick = false);
  // The commands that reached the application since the last call.
  std::vector<uint16_t> TakeCommands();

  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  std::unique_ptr<RecordingApp> app;
};

// Text and attribute grids of a region next to each other in failure messages.
std::string Show(const Rows& rows);

}  // namespace wex::test
