#pragma once
// What the shell tests share: wexpro's application on a scripted terminal with its own
// settings and key, keys fed through its event loop, looks at the screen in the middle of
// a run, and screen regions as text rows and, apart from them, attribute rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/cipher_state.h"
#include "engine/job_settings.h"
#include "engine/real/extended.h"
#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"
#include "pro/shell/encoder_app.h"
#include "tests/support/temp_dir.h"
#include "vision/rect.h"

namespace wex::test {

using Rows = std::vector<std::string>;

// The characters of a region (screen coordinates, right and bottom exclusive), one UTF-8
// string per row.
Rows TextRows(const VideoBuffer& screen, const TRect& region);
// The attributes of a region, one legend letter per cell ('?' for one the legend lacks).
using Legend = std::map<char, uint8_t>;
Rows AttrRows(const VideoBuffer& screen, const TRect& region, const Legend& legend);
// Rows one per line, for failure messages.
std::string Show(const Rows& rows);

// The application with a record of the command events that reach its HandleEvent.
class RecordingEncoderApp : public TEncoderApp {
 public:
  using TEncoderApp::TEncoderApp;
  void HandleEvent(TEvent& event) override;
  std::vector<uint16_t> Commands;
};

using testing::TempDir;


class ShellTest : public ::testing::Test {
 public:
  ShellTest();
  ~ShellTest() override;

  // Builds the application on `settings` (no help file to be found).
  void Start();
  // The same with the help file of the build.
  void StartWithHelpFile();
  // Keys for the event loop, then Alt+X, then runs the loop to its end.
  void RunKeys(std::initializer_list<KeyInput> keys);
  void Push(std::initializer_list<KeyInput> keys);
  // Runs `look` when the program next waits for input (at this point of the script).
  void Look(std::function<void()> look) { backend.PushAction(std::move(look)); }
  // A copy of the screen taken at this point of the script.
  void Snapshot(VideoBuffer& into);
  // Waits for the next modal dialog (a message box or a question): when the program waits
  // inside it, `look` runs, `answers` become the next input and `then` may script more.
  // Until then every look at the keyboard by a run finds a plain character, which the runs
  // drop, and `meanwhile` runs. It must be the last item of the script when it is added,
  // since it adds its own items at the end.
  void WhenBoxUp(std::function<void()> look, std::vector<KeyInput> answers,
                 std::function<void()> then = {}, std::function<void()> meanwhile = {});

  std::string Row(int y) const { return screen.RowText(y); }

  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  JobSettings settings;
  CipherState<Extended> cipher;
  TempDir dir;
  std::unique_ptr<RecordingEncoderApp> app;
};

}  // namespace wex::test
