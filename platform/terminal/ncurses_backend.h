#pragma once
// The real terminal behind the screen buffer, on ncursesw. ncurses sets the terminal up and
// draws; the keyboard and mouse bytes are read from the terminal directly and decoded by
// KeyDecoder, so that a lone ESC arrives after the short escape delay and Alt+letter, mouse
// reports and UTF-8 characters are decoded the same way everywhere.
//
// The terminal's bytes are read by an InputPump the moment they arrive, so that a lone ESC
// is decided by when its bytes came, however late the program looks at the keyboard.
//
// The buffer is drawn at the terminal's top left corner, only the cells that changed since
// the last flush. Where the locale's character set is UTF-8 the glyphs of code page 437 go
// out as Unicode; elsewhere the terminal's line-drawing set and ASCII stand in for them
// (narrow_glyphs.h), and no UTF-8 byte is written. A terminal of 24 rows shows the 24 rows
// of the buffer that hold the cursor (ShownRows). A terminal smaller than 80 x 24 shows a
// message that asks for a larger one and names the keys that leave, and input waits until
// it is large enough; meanwhile Ctrl+C ends the program with 130 (and Alt+X with 0, where
// the options say so). A change of size redraws the whole screen.
//
// The terminal is restored when the backend goes, at the program's exit, on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT (the program then ends with 128 + the signal), on an abort, and through
// RestoreTerminal (the runtime error exits). SIGTSTP hands the terminal back as a clean exit
// would while the program is stopped, and the screen comes back as it was when it continues
// (ncurses_hold.h).
//
// The backend's work is spread over four files: setting up and giving back the terminal
// (ncurses_backend.cpp), drawing (ncurses_output.cpp, ncurses_narrow_cell.cpp), input
// (ncurses_input.cpp) and the terminal's size (ncurses_screen_size.cpp).
//
// One instance at a time holds the terminal. The header does not include ncurses.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen/video_buffer.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/input_pump.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_options.h"

namespace wex {

class NcursesBackend final : public Backend {
 public:
  // What a terminal smaller than 80 x 24 shows: a request, then the keys that leave.
  static constexpr const char* kTooSmallMessage =
      "Please make the terminal at least 80 x 24 characters.";
  static constexpr const char* kLeaveWithCtrlC = "Ctrl+C leaves the program.";
  static constexpr const char* kLeaveWithCtrlCOrAltX = "Ctrl+C or Alt+X leaves the program.";

  // Takes over the terminal on the standard input and output. On failure ok() is false and
  // error() says why; the terminal is then untouched.
  explicit NcursesBackend(const VideoBuffer& screen, TerminalOptions options = {});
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
  int ShownRows() const override;

 private:
  enum class ColourMode : uint8_t { None, Eight, Sixteen };

  void SetUpColours();
  void ReadSize();
  void HandleResize();
  // The buffer row shown on the terminal's first row: 0, or 1 on a terminal of 24 rows
  // while the cursor is on the buffer's last row.
  int FirstShownRow() const;
  void DrawCell(int x, int y, Cell cell);
  // A cell on a terminal whose character set is not UTF-8 (ncurses_narrow_cell.cpp).
  void DrawNarrowCell(int x, int y, uint8_t ch, unsigned long attrs, short pair);
  void DrawTooSmall();
  // The keys that leave while the screen does not fit, in words.
  const char* LeaveKeysText() const;
  // The terminal's own bytes that set the colours of a cell for what follows.
  std::string ColourBytes(uint8_t attr) const;
  // Feeds what the pump read to the decoder; false when the terminal has hung up.
  bool TakeInput();
  // Ends the program on the keys that leave it while the screen does not fit.
  void LeaveWhileTooSmall(const InputEvent& event);
  void Release();

  const VideoBuffer& screen_;
  TerminalOptions options_;
  InputPump pump_;
  bool ok_ = false;
  std::string error_;
  void* term_ = nullptr;  // the ncurses SCREEN
  ColourMode colourMode_ = ColourMode::None;
  bool utf8_ = true;  // the locale's character set is UTF-8
  bool mouse_ = false;
  bool suspended_ = false;
  int rows_ = 0;
  int cols_ = 0;
  bool small_ = false;
  int firstShownRow_ = 0;  // as drawn by the last flush
  // What the terminal shows, for drawing only the difference; invalid after a resize, a
  // resume, a change of the first row shown or at the start.
  std::array<Cell, VideoBuffer::kColumns * VideoBuffer::kRows> shown_{};
  bool shownValid_ = false;
  Cursor shownCursor_{};
  bool cursorValid_ = false;
  KeyDecoder decoder_;
  int64_t lastByteMs_ = 0;
};

}  // namespace wex
