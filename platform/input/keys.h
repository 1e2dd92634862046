#pragma once
// Named keys with the PC's character and scan codes, for decoding and for test scripts.
#include <cassert>
#include <cstdint>

#include "platform/input/input_event.h"

namespace wex::keys {

// The scan code of the key that carries a letter (A..Z, either case) or a digit; 0 otherwise.
constexpr uint8_t LetterScanCode(char c) {
  constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= '1' && c <= '9') return uint8_t(2 + (c - '1'));
  if (c == '0') return 11;
  return 0;
}

// A typed character (CP437 byte): character code only.
constexpr KeyInput Char(uint8_t c) { return KeyInput{c, 0, 0}; }

inline constexpr KeyInput Enter{13, 0x1C};
inline constexpr KeyInput Esc{27, 0x01};
inline constexpr KeyInput Backspace{8, 0x0E};
inline constexpr KeyInput Tab{9, 0x0F};
inline constexpr KeyInput ShiftTab{0, 0x0F, kShiftLeft};
inline constexpr KeyInput Space{' ', 0x39};
inline constexpr KeyInput Up{0, 72};
inline constexpr KeyInput Down{0, 80};
inline constexpr KeyInput Left{0, 75};
inline constexpr KeyInput Right{0, 77};
inline constexpr KeyInput Home{0, 71};
inline constexpr KeyInput End{0, 79};
inline constexpr KeyInput PgUp{0, 73};
inline constexpr KeyInput PgDn{0, 81};
inline constexpr KeyInput Ins{0, 82};
inline constexpr KeyInput Del{0, 83};
inline constexpr KeyInput CtrlLeft{0, 0x73, kCtrlShift};
inline constexpr KeyInput CtrlRight{0, 0x74, kCtrlShift};
inline constexpr KeyInput CtrlEnd{0, 0x75, kCtrlShift};
inline constexpr KeyInput CtrlPgDn{0, 0x76, kCtrlShift};
inline constexpr KeyInput CtrlHome{0, 0x77, kCtrlShift};
inline constexpr KeyInput CtrlPgUp{0, 0x84, kCtrlShift};

// F1..F10: scan codes 59..68.
constexpr KeyInput F(int n) {
  assert(n >= 1 && n <= 10);
  return KeyInput{0, uint8_t(58 + n)};
}

// Alt with a letter or a digit: character 0 and the DOS scan code (Alt+X 45, Alt+0 129,
// Alt+5 124).
constexpr KeyInput Alt(char c) {
  if (c >= '1' && c <= '9') return KeyInput{0, uint8_t(120 + (c - '1')), kAltShift};
  if (c == '0') return KeyInput{0, 129, kAltShift};
  return KeyInput{0, LetterScanCode(c), kAltShift};
}

// Ctrl with a letter: character 1..26 and the letter key's scan code.
constexpr KeyInput Ctrl(char c) {
  const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return KeyInput{uint8_t(lower - 'a' + 1), LetterScanCode(c), kCtrlShift};
}

// Shift with a cursor key: the same codes, with the shift state set.
constexpr KeyInput Shifted(KeyInput k) {
  k.shift |= kShiftLeft;
  return k;
}

}  // namespace wex::keys
