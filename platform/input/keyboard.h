#pragma once
// The keyboard with DOS semantics over a backend: KeyPressed looks without waiting, ReadKey
// returns one character per call, and a function, cursor or Alt key gives 0 and then its
// scan code. The windowing layer takes whole events from the same source, so direct reads
// and event reads never lose or reorder input.
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input/input_event.h"
#include "platform/terminal/backend.h"

namespace wex {

class Keyboard {
 public:
  explicit Keyboard(Backend& backend) : backend_(backend) {}

  // True when a key is waiting (or the second half of an extended key). Mouse events met
  // while looking are dropped: a direct keyboard reader has no use for them.
  bool KeyPressed();
  // Waits for a key and returns its character, or 0 and then, at the next call, its scan
  // code.
  uint8_t ReadKey();
  // Waits for a whole key, with its scan code and shift state.
  KeyInput ReadKeyInput();

  // The next keyboard or mouse event, waiting at most timeoutMs (negative: no limit).
  std::optional<InputEvent> NextEvent(int timeoutMs);

  Backend& backend() { return backend_; }

 private:
  Backend& backend_;
  std::deque<InputEvent> lookahead_;
  std::optional<uint8_t> pendingScan_;
};

}  // namespace wex
