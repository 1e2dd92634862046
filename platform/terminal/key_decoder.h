#pragma once
// Turns the bytes a terminal sends into the PC's keyboard and mouse events: printable
// UTF-8 characters become code page 437 characters ('?' for one that code page 437 lacks),
// control characters become Enter, Tab, Backspace and Ctrl+letter, escape sequences become
// the DOS codes of cursor, function and Alt keys (character 0 and a scan code), and xterm
// mouse reports (the SGR form and the old X10 form) become mouse events with the buttons
// held and double clicks marked, and a notch of the wheel a wheel event of its own.
//
// An ESC may start a sequence or be the Esc key itself; the decoder holds it until the next
// bytes tell, or until the caller reports that the terminal has sent nothing more for the
// escape delay (Expire). Pure: no terminal, no clock of its own.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_event.h"

namespace wex {

class KeyDecoder {
 public:
  // Two presses of the same button on the same cell at most this far apart make a double
  // click.
  static constexpr int64_t kDoubleClickMs = 400;
  // How long a lone ESC is held for the rest of a sequence.
  static constexpr int kEscapeDelayMs = 30;

  // Takes bytes that arrived at `nowMs` (any monotonic clock in milliseconds).
  void Feed(std::string_view bytes, int64_t nowMs);
  // Nothing more came within the escape delay: what is held is taken as it stands. A lone
  // ESC is the Esc key, ESC with "[" or "O" is Alt with that character, a cut-off sequence
  // is Esc and is dropped.
  void Expire(int64_t nowMs);
  // True while bytes are held for the rest of a sequence, or an over-long one is being
  // dropped.
  bool waiting() const { return !pending_.empty() || overlong_ != Overlong::kNone; }

  // The next decoded event, in the order the bytes came.
  std::optional<InputEvent> Next();

 private:
  struct Parsed {
    std::size_t used = 0;  // 0: incomplete, more bytes needed
    std::optional<InputEvent> event;
  };
  void Drain(bool final, int64_t nowMs);
  // Drops the rest of an over-long control sequence from the front of the held bytes.
  void SkipOverlong();
  Parsed ParseOne(std::string_view s, bool final, int64_t nowMs);
  Parsed ParseEscape(std::string_view s, bool final, int64_t nowMs);
  Parsed ParseCsi(std::string_view s, bool final, int64_t nowMs);
  std::optional<InputEvent> Mouse(int code, int col, int row, bool release, bool knowsButton,
                                  int64_t nowMs);

  // A control sequence longer than any terminal sends is dropped up to its final byte, so
  // that how its bytes are split into reads does not change what the rest decodes to.
  enum class Overlong { kNone, kParameters, kIntermediates };
  Overlong overlong_ = Overlong::kNone;
  std::string pending_;
  std::deque<InputEvent> events_;
  uint8_t buttons_ = 0;
  // The last press, for double clicks.
  uint8_t lastButton_ = 0;
  int lastX_ = -1, lastY_ = -1;
  int64_t lastPressMs_ = 0;
};

}  // namespace wex
