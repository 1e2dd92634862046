#pragma once
// How the controls read keys: the WordStar control keys as cursor keys (^S left, ^D right,
// ^E up, ^X down, ^A Home, ^F End, ^G Del, ^V Ins, ^R PgUp, ^C PgDn, ^H Backspace), and
// the hot letter of a "~"-marked text typed with Alt or alone.
#include <cstdint>

#include "vision/event.h"

namespace wex {

// The key code of the cursor key that a WordStar control key stands for; any other key
// code is returned unchanged.
uint16_t CtrlToArrow(uint16_t keyCode);

// A CP437 character in upper case (only the letters a to z change).
constexpr char UpCase(uint8_t c) { return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// Alt with the hot letter `hot` (as HotKey returns it; 0 never matches).
bool IsAltHotKey(const TEvent& event, char hot);
// The hot letter typed alone, in either case.
bool IsPlainHotKey(const TEvent& event, char hot);

}  // namespace wex
