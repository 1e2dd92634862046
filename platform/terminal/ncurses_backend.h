#pragma once
// The real terminal behind the screen buffer, on ncursesw. ncurses sets the terminal up and
// draws; the keyboard and mouse bytes are read from the terminal directly and decoded by
// KeyDecoder, so that a lone ESC arrives after the short escape delay and Alt+letter, mouse
// reports and UTF-8 characters are decoded the same way everywhere.
//
// The buffer is drawn at the terminal's top left corner, only the cells that changed since
// the last flush. A terminal smaller than 80 x 25 shows one line that asks for a larger one
// instead, and input waits until it is large enough. The terminal is restored when the
// backend goes, at the program's exit, on SIGINT, SIGTERM and SIGHUP (the program then ends
// with 128 + the signal), on an abort, and through RestoreTerminal (the runtime error exits).
//
// One instance at a time holds the terminal. The header does not include ncurses.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen/video_buffer.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/key_decoder.h"

namespace wex {

class NcursesBackend final : public Backend {
 public:
  // The one line shown on a terminal smaller than the screen.
  static constexpr const char* kTooSmallMessage =
      "Please make the terminal at least 80 x 25 characters.";

  // Takes over the terminal on the standard input and output. On failure ok() is false and
  // error() says why; the terminal is then untouched.
  explicit NcursesBackend(const VideoBuffer& screen);
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  void Flush() override;
  std::optional<InputEvent> WaitInput(int timeoutMs) override;
  void Bell() override;
  void Suspend() override;
  void Resume() override;
  void SuspendOnScreen() override;
  bool HasColours() const override { return colourMode_ != ColourMode::None; }

 private:
  enum class ColourMode : uint8_t { None, Eight, Sixteen };

  void SetUpColours();
  void ReadSize();
  void HandleResize();
  void DrawCell(int x, int y, Cell cell);
  void DrawTooSmall();
  // The terminal's own bytes that set the colours of a cell for what follows.
  std::string ColourBytes(uint8_t attr) const;
  bool ReadTerminal(int64_t nowMs);
  void Release();

  const VideoBuffer& screen_;
  bool ok_ = false;
  std::string error_;
  void* term_ = nullptr;  // the ncurses SCREEN
  ColourMode colourMode_ = ColourMode::None;
  bool mouse_ = false;
  bool suspended_ = false;
  int rows_ = 0;
  int cols_ = 0;
  bool small_ = false;
  // What the terminal shows, for drawing only the difference; invalid after a resize, a
  // resume or at the start.
  std::array<Cell, VideoBuffer::kColumns * VideoBuffer::kRows> shown_{};
  bool shownValid_ = false;
  Cursor shownCursor_{};
  bool cursorValid_ = false;
  KeyDecoder decoder_;
  int64_t lastByteMs_ = 0;
};

}  // namespace wex
