#pragma once
// What the keyboard and the mouse deliver, in the PC's terms: a key is a character code and
// a scan code (a function, cursor or Alt key has character code 0), plus the shift state;
// a mouse event names a screen cell and the buttons held; a turn of the wheel, one notch
// up or down over a cell, is a mouse event of its own.
#include <cstdint>

namespace wex {

// Shift state bits, as the PC keyboard reports them.
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kShift = 0x03;
inline constexpr uint8_t kCtrlShift = 0x04;
inline constexpr uint8_t kAltShift = 0x08;

// Mouse button bits.
inline constexpr uint8_t kLeftButton = 0x01;
inline constexpr uint8_t kRightButton = 0x02;
inline constexpr uint8_t kMiddleButton = 0x04;

struct KeyInput {
  uint8_t charCode = 0;
  uint8_t scanCode = 0;
  uint8_t shift = 0;
  // The 16-bit key code of the PC BIOS: scan code in the high byte, character in the low.
  constexpr uint16_t code() const { return uint16_t(scanCode << 8 | charCode); }
  friend constexpr bool operator==(const KeyInput& a, const KeyInput& b) {
    return a.charCode == b.charCode && a.scanCode == b.scanCode;
  }
};

struct MouseInput {
  int x = 0;  // 0-based column
  int y = 0;  // 0-based row
  uint8_t buttons = 0;  // buttons held (for a release: none left of the released one)
  bool doubleClick = false;
  int8_t wheel = 0;  // for a turn of the wheel: -1 up (away from the user), +1 down
  friend constexpr bool operator==(const MouseInput&, const MouseInput&) = default;
};

enum class InputKind : uint8_t { Key, MouseDown, MouseUp, MouseMove, MouseWheel, Resize };

struct InputEvent {
  InputKind kind = InputKind::Key;
  KeyInput key{};
  MouseInput mouse{};

  static constexpr InputEvent OfKey(KeyInput k) { return {InputKind::Key, k, {}}; }
  static constexpr InputEvent OfMouse(InputKind kind, MouseInput m) { return {kind, {}, m}; }
  bool isKey() const { return kind == InputKind::Key; }
  bool isMouse() const {
    return kind == InputKind::MouseDown || kind == InputKind::MouseUp ||
           kind == InputKind::MouseMove || kind == InputKind::MouseWheel;
  }
};

}  // namespace wex
