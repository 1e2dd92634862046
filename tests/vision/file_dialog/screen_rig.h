#pragma once
// What the file dialog and help window tests share: an application on a scripted terminal,
// a fresh temporary directory for fixtures, and screen regions read back as a text grid and,
// apart from it, an attribute grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/input/keyboard.h"
#include "platform/input/keys.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"
#include "platform/text/cp437.h"
#include "tests/support/temp_dir.h"
#include "vision/application.h"
#include "vision/controls/history_list.h"

namespace wex::test {

using Rows = std::vector<std::string>;

// The characters of a screen region (screen coordinates), one UTF-8 string per row.
inline Rows TextRows(const VideoBuffer& screen, const TRect& region) {
  Rows rows;
  for (int y = region.A.Y; y < region.B.Y; ++y) {
    std::string row;
    for (int x = region.A.X; x < region.B.X; ++x) AppendUtf8(row, Cp437Glyph(screen.at(x, y).ch));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The attributes of a region, one legend letter per cell ('?' for an attribute the legend
// does not name).
inline Rows AttrRows(const VideoBuffer& screen, const TRect& region,
                     const std::map<uint8_t, char>& legend) {
  Rows rows;
  for (int y = region.A.Y; y < region.B.Y; ++y) {
    std::string row;
    for (int x = region.A.X; x < region.B.X; ++x) {
      const auto it = legend.find(screen.at(x, y).attr);
      row += it != legend.end() ? it->second : '?';
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// One screen row of a region as UTF-8 text.
inline std::string RowText(const VideoBuffer& screen, int y, int x0, int x1) {
  return TextRows(screen, TRect(x0, y, x1, y + 1))[0];
}

class TestApplication : public TApplication {
 public:
  TestApplication(VideoBuffer& screen, Keyboard& keyboard) : TApplication(screen, keyboard) {
    Init();
  }
};

// A screen, a scripted terminal, its keyboard and an application with the standard desktop,
// menu bar and status line. The history lists start and end empty.
struct ScreenRig {
  ScreenRig() {
    ClearHistory();
    app = std::make_unique<TestApplication>(screen, keyboard);
  }
  ~ScreenRig() {
    app.reset();
    ClearHistory();
  }
  // Runs `look` when the program next waits for input, i.e. after everything pushed so far
  // was handled.
  void Look(std::function<void()> look) { backend.PushAction(std::move(look)); }

  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  std::unique_ptr<TestApplication> app;
};

using testing::TempDir;

}  // namespace wex::test
