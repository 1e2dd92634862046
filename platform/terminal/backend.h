#pragma once
// What stands between the screen buffer and a terminal: showing the buffer, delivering
// keyboard and mouse input, the bell, and handing the terminal to a child program.
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/input/input_event.h"
#include "platform/screen/video_buffer.h"

namespace wex {

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows what changed in the screen buffer since the last flush, and the cursor.
  virtual void Flush() = 0;
  // Flushes, then waits for the next input: without limit when timeoutMs is negative, only
  // looks when it is 0.
  virtual std::optional<InputEvent> WaitInput(int timeoutMs) = 0;
  virtual void Bell() = 0;
  // Gives the terminal back to the system for a child program, and takes it again; Resume
  // draws the whole buffer anew.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Gives the terminal to a child program like Suspend, but with the buffer's picture shown
  // in full first and left in view: the child starts on that screen, its output at the top
  // left in the colours of the top left cell. Resume takes the terminal back as after Suspend.
  virtual void SuspendOnScreen() { Suspend(); }
  // The fewest rows of the screen buffer a terminal shows: on a terminal of 24 rows the
  // buffer's last row or its first is out of sight, whichever the cursor is not on.
  static constexpr int kFewestShownRows = VideoBuffer::kRows - 1;
  // How many rows of the buffer the terminal shows now, kFewestShownRows to
  // VideoBuffer::kRows (kFewestShownRows while it is too small to show the screen at all).
  // A program that lays out its screen for the terminal uses only the rows from the top
  // down to this count; the terminal then shows them all, since the cursor stays on them.
  virtual int ShownRows() const { return VideoBuffer::kRows; }
  // False on a terminal without colours: the windowing layer then uses its monochrome palette.
  virtual bool HasColours() const = 0;
  // Milliseconds on a clock that only goes forwards (its start is of no meaning): the time
  // that passes while a button is held, for instance. A scripted terminal keeps its own.
  virtual int64_t ClockMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace wex
