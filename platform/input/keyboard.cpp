/*
 * Serves single characters and whole events from one queue in front of the backend. KeyPressed
 * parks the key it finds in lookahead_, and the readers empty that queue before asking the
 * backend, which keeps keys in arrival order.
 */
#include "platform/input/keyboard.h"

namespace wex {

bool Keyboard::KeyPressed() {
  if (pendingScan_) return true;
  while (!lookahead_.empty() && !lookahead_.front().isKey()) lookahead_.pop_front();
  if (!lookahead_.empty()) return true;
  while (auto event = backend_.WaitInput(0)) {
    if (event->isKey()) {
      lookahead_.push_back(*event);
      return true;
    }
  }
  return false;
}

KeyInput Keyboard::ReadKeyInput() {
  // A whole-key read drops the scan code still owed from an earlier ReadKey.
  pendingScan_.reset();
  for (;;) {
    std::optional<InputEvent> event;
    if (!lookahead_.empty()) {
      event = lookahead_.front();
      lookahead_.pop_front();
    } else {
      event = backend_.WaitInput(-1);
    }
    if (event && event->isKey()) return event->key;
  }
}

uint8_t Keyboard::ReadKey() {
  if (pendingScan_) {
    const uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  const KeyInput key = ReadKeyInput();
  // Up (0, 72) gives 0 now and 72 at the next call.
  if (key.charCode == 0) pendingScan_ = key.scanCode;
  return key.charCode;
}

std::optional<InputEvent> Keyboard::NextEvent(int timeoutMs) {
  pendingScan_.reset();
  if (!lookahead_.empty()) {
    InputEvent event = lookahead_.front();
    lookahead_.pop_front();
    return event;
  }
  return backend_.WaitInput(timeoutMs);
}

}  // namespace wex
