#pragma once
// Events of the windowing library: mouse, keyboard, command and broadcast. A key carries the
// 16-bit PC key code (scan code << 8 | character code); character keys are compared by their
// CharCode, all others by KeyCode. Typed characters arrive with scan code 0.
#include <cstdint>

#include "vision/rect.h"

namespace wex {

// Event classes (TEvent::What).
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evKeyDown = 0x0010;
// A notch of the mouse wheel over a cell; only views that ask for it in their EventMask
// get it.
inline constexpr uint16_t evMouseWheel = 0x0020;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;
// Masks.
inline constexpr uint16_t evMouse = 0x002F;
inline constexpr uint16_t evKeyboard = 0x0010;
inline constexpr uint16_t evMessage = 0xFF00;
// Events routed to the view under the mouse, and to the focused view.
inline constexpr uint16_t positionalEvents = evMouse;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Mouse button bits (TEvent::Mouse.Buttons).
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

struct TEvent {
  uint16_t What = evNothing;
  struct MouseEvent {
    TPoint Where;  // screen cell, 0-based
    uint8_t Buttons = 0;
    bool Double = false;
    int Wheel = 0;  // evMouseWheel: -1 up (away from the user), +1 down
  } Mouse;
  struct KeyDownEvent {
    uint16_t KeyCode = 0;  // ScanCode << 8 | CharCode
    uint8_t CharCode = 0;
    uint8_t ScanCode = 0;
    uint8_t ShiftState = 0;
  } KeyDown;
  struct MessageEvent {
    uint16_t Command = 0;
    void* InfoPtr = nullptr;
  } Message;
};

}  // namespace wex
