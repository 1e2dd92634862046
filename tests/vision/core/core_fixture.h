#pragma once
// What the tests of the windowing core share: a screen with a scripted terminal, an
// application that records what reaches it, a probe view that records what it receives,
// and the screen read back as text rows and attribute rows.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/input/keyboard.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"
#include "platform/text/cp437.h"
#include "vision/application.h"
#include "vision/menu_bar.h"
#include "vision/status_line.h"

namespace wex::test {

struct Rig {
  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
};

// The characters of rectangle r of the screen, one UTF-8 string per row.
inline std::vector<std::string> TextRows(const VideoBuffer& screen, TRect r) {
  std::vector<std::string> rows;
  for (int y = r.A.Y; y < r.B.Y; ++y) {
    std::string row;
    for (int x = r.A.X; x < r.B.X; ++x) AppendUtf8(row, Cp437Glyph(screen.at(x, y).ch));
    rows.push_back(row);
  }
  return rows;
}

// The attributes of rectangle r, one letter per cell from the legend ('?' for an attribute
// the legend lacks), one string per row.
inline std::vector<std::string> AttrRows(const VideoBuffer& screen, TRect r,
                                         const std::map<uint8_t, char>& legend) {
  std::vector<std::string> rows;
  for (int y = r.A.Y; y < r.B.Y; ++y) {
    std::string row;
    for (int x = r.A.X; x < r.B.X; ++x) {
      const auto it = legend.find(screen.at(x, y).attr);
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// An application that builds its menu bar and status line from what the test gives, and
// records the idle passes, the commands that reach its HandleEvent unhandled (then clears
// them) and the help context at each cmHelp.
class TestApp : public TApplication {
 public:
  explicit TestApp(Rig& rig, TMenu menu = TMenu{}, std::vector<TStatusDef> statusDefs = {})
      : TApplication(rig.screen, rig.keyboard),
        menu_(std::move(menu)),
        statusDefs_(std::move(statusDefs)) {
    Init();
  }

  void InitMenuBar() override {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = new TMenuBar(r, menu_);
  }
  void InitStatusLine() override {
    if (statusDefs_.empty()) return TApplication::InitStatusLine();
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = new TStatusLine(r, statusDefs_);
  }
  void Idle() override {
    ++idles;
    TApplication::Idle();
  }
  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    if (event.What == evCommand && event.Message.Command == cmHelp) {
      helpContexts.push_back(GetHelpCtx());
      ClearEvent(event);
    }
  }
  void HandleEvent(TEvent& event) override {
    if (event.What == evNothing) ++nothingEvents;
    TApplication::HandleEvent(event);
    if (event.What == evCommand) {
      const uint16_t command = event.Message.Command;
      ClearEvent(event);
      commands.push_back(command);
      if (onCommand) onCommand(command);
    }
  }
  TPalette GetPalette() const override {
    return paletteOverride.Empty() ? TApplication::GetPalette() : paletteOverride;
  }

  int idles = 0;
  int nothingEvents = 0;
  std::vector<uint16_t> commands;
  std::vector<uint16_t> helpContexts;
  std::function<void(uint16_t)> onCommand;
  TPalette paletteOverride;

 private:
  TMenu menu_;
  std::vector<TStatusDef> statusDefs_;
};

// A selectable view that shows its tag (in colour 1, or 2 while focused) and records the
// events it receives.
class ProbeView : public TView {
 public:
  ProbeView(const TRect& bounds, char tag) : TView(bounds), tag_(tag) {
    Options |= ofSelectable;
    EventMask |= evBroadcast | evMouseUp | evMouseMove;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, uint8_t(tag_), uint8_t(GetColor((State & sfFocused) ? 2 : 1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
  }
  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown) keys.push_back(event.KeyDown.KeyCode);
    if (event.What & evMouse) mice.push_back(event);
    if (event.What == evBroadcast) broadcasts.push_back(event.Message.Command);
    TView::HandleEvent(event);
    if (onEvent && event.What != evNothing) onEvent(event);
  }
  char tag() const { return tag_; }

  std::vector<uint16_t> keys;
  std::vector<TEvent> mice;
  std::vector<uint16_t> broadcasts;
  std::function<void(TEvent&)> onEvent;

 private:
  char tag_;
};

}  // namespace wex::test
