#pragma once
// A backend for tests: input comes from a script of keys, mouse events and actions; the
// screen is whatever the buffer holds. Waiting for input when the script is used up throws
// ScriptExhausted, so a test that expected the program to be done fails instead of hanging.
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/screen/video_buffer.h"
#include "platform/terminal/backend.h"

namespace wex {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted()
      : std::runtime_error("the test script has no more input, but the program waits for some") {}
};

class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(const VideoBuffer& screen) : screen_(screen) {}

  void Push(KeyInput key) { Push(InputEvent::OfKey(key)); }
  void Push(InputEvent event);
  // One key per CP437 character.
  void PushText(std::string_view cp437);
  void PushMouse(InputKind kind, int x, int y, uint8_t buttons, bool doubleClick = false);
  // A press and a release of the left button on a cell.
  void PushClick(int x, int y);
  // A notch of the wheel over a cell: -1 up, +1 down.
  void PushWheel(int x, int y, int notch);
  // Runs `action` when the program asks for input at this point of the script (to look at
  // the screen in the middle of a run); the program then gets the next item.
  void PushAction(std::function<void()> action) { script_.push_back(std::move(action)); }
  // `ms` milliseconds pass on the script's clock before the next item arrives: a wait with
  // a time limit that falls inside the pause ends without input (and the clock moves on by
  // the limit); a wait without limit lets the whole pause pass.
  void PushPause(int ms);

  std::size_t pending() const { return script_.size(); }
  int bells() const { return bells_; }
  int flushes() const { return flushes_; }
  int suspends() const { return suspends_; }
  bool suspended() const { return suspended_; }
  void setHasColours(bool on) { hasColours_ = on; }
  // The rows the scripted terminal shows (25 at the start); to make it smaller while a
  // program runs, push a Resize event after the change.
  void setShownRows(int rows) { shownRows_ = rows; }

  void Flush() override { ++flushes_; }
  std::optional<InputEvent> WaitInput(int timeoutMs) override;
  void Bell() override { ++bells_; }
  void Suspend() override;
  void Resume() override;
  // Keeps a copy of the buffer as the child program would find it on the terminal.
  void SuspendOnScreen() override;
  // The buffer at the last SuspendOnScreen (empty before the first), and how many there were.
  const VideoBuffer& childScreen() const { return childScreen_; }
  int screenSuspends() const { return screenSuspends_; }
  bool HasColours() const override { return hasColours_; }
  int ShownRows() const override { return shownRows_; }
  int64_t ClockMs() const override { return nowMs_; }

  const VideoBuffer& screen() const { return screen_; }
  // The screen as 25 lines of UTF-8 text, and the attribute of a cell (0-based column and
  // row), for comparing text and colours apart.
  std::string text() const { return screen_.Text(); }
  uint8_t attr(int x, int y) const { return screen_.at(x, y).attr; }

 private:
  struct Pause {
    int ms;
  };
  using Item = std::variant<InputEvent, std::function<void()>, Pause>;
  const VideoBuffer& screen_;
  std::deque<Item> script_;
  int bells_ = 0;
  int flushes_ = 0;
  int suspends_ = 0;
  bool suspended_ = false;
  bool hasColours_ = true;
  int shownRows_ = VideoBuffer::kRows;
  VideoBuffer childScreen_;
  int screenSuspends_ = 0;
  long emptyPolls_ = 0;
  int64_t nowMs_ = 0;
};

}  // namespace wex
