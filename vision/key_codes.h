#pragma once
// Key codes of the PC keyboard as the windowing library compares them: scan code << 8 |
// character code. Printable characters come from the keyboard with scan code 0, so they
// are compared by TEvent::KeyDown.CharCode, never by these codes.
#include <cstdint>
#include <string_view>

#include "platform/input/keys.h"

namespace wex {

namespace key_codes_detail {
constexpr uint16_t Alt(char c) {
  return uint16_t(keys::Alt(c).scanCode << 8);
}
constexpr uint16_t Ctrl(char c) {
  const KeyInput k = keys::Ctrl(c);
  return uint16_t(k.scanCode << 8 | k.charCode);
}
}  // namespace key_codes_detail

// clang-format off
inline constexpr uint16_t kbNoKey = 0x0000;
inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbAltSpace = 0x0200;
inline constexpr uint16_t kbCtrlIns = 0x0400;
inline constexpr uint16_t kbShiftIns = 0x0500;
inline constexpr uint16_t kbCtrlDel = 0x0600;
inline constexpr uint16_t kbShiftDel = 0x0700;
inline constexpr uint16_t kbBack = 0x0E08;
inline constexpr uint16_t kbCtrlBack = 0x0E7F;
inline constexpr uint16_t kbShiftTab = 0x0F00;
inline constexpr uint16_t kbTab = 0x0F09;
inline constexpr uint16_t kbCtrlEnter = 0x1C0A;
inline constexpr uint16_t kbEnter = 0x1C0D;
inline constexpr uint16_t kbHome = 0x4700;
inline constexpr uint16_t kbUp = 0x4800;
inline constexpr uint16_t kbPgUp = 0x4900;
inline constexpr uint16_t kbGrayMinus = 0x4A2D;
inline constexpr uint16_t kbLeft = 0x4B00;
inline constexpr uint16_t kbRight = 0x4D00;
inline constexpr uint16_t kbGrayPlus = 0x4E2B;
inline constexpr uint16_t kbEnd = 0x4F00;
inline constexpr uint16_t kbDown = 0x5000;
inline constexpr uint16_t kbPgDn = 0x5100;
inline constexpr uint16_t kbIns = 0x5200;
inline constexpr uint16_t kbDel = 0x5300;
inline constexpr uint16_t kbCtrlPrtSc = 0x7200;
inline constexpr uint16_t kbCtrlLeft = 0x7300;
inline constexpr uint16_t kbCtrlRight = 0x7400;
inline constexpr uint16_t kbCtrlEnd = 0x7500;
inline constexpr uint16_t kbCtrlPgDn = 0x7600;
inline constexpr uint16_t kbCtrlHome = 0x7700;
inline constexpr uint16_t kbAltMinus = 0x8200;
inline constexpr uint16_t kbAltEqual = 0x8300;
inline constexpr uint16_t kbCtrlPgUp = 0x8400;

// Function keys: F1..F10 0x3B00..0x4400, Shift 0x5400.., Ctrl 0x5E00.., Alt 0x6800...
inline constexpr uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
                          kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;
inline constexpr uint16_t kbShiftF1 = 0x5400, kbShiftF2 = 0x5500, kbShiftF3 = 0x5600,
                          kbShiftF4 = 0x5700, kbShiftF5 = 0x5800, kbShiftF6 = 0x5900,
                          kbShiftF7 = 0x5A00, kbShiftF8 = 0x5B00, kbShiftF9 = 0x5C00,
                          kbShiftF10 = 0x5D00;
inline constexpr uint16_t kbCtrlF1 = 0x5E00, kbCtrlF2 = 0x5F00, kbCtrlF3 = 0x6000, kbCtrlF4 = 0x6100,
                          kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF7 = 0x6400, kbCtrlF8 = 0x6500,
                          kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700;
inline constexpr uint16_t kbAltF1 = 0x6800, kbAltF2 = 0x6900, kbAltF3 = 0x6A00, kbAltF4 = 0x6B00,
                          kbAltF5 = 0x6C00, kbAltF6 = 0x6D00, kbAltF7 = 0x6E00, kbAltF8 = 0x6F00,
                          kbAltF9 = 0x7000, kbAltF10 = 0x7100;

// Alt with a digit: Alt+1..Alt+9 0x7800..0x8000, Alt+0 0x8100.
inline constexpr uint16_t kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                          kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                          kbAlt9 = 0x8000, kbAlt0 = 0x8100;

// Alt with a letter: character 0 and the letter key's scan code.
inline constexpr uint16_t kbAltA = key_codes_detail::Alt('A'), kbAltB = key_codes_detail::Alt('B'),
                          kbAltC = key_codes_detail::Alt('C'), kbAltD = key_codes_detail::Alt('D'),
                          kbAltE = key_codes_detail::Alt('E'), kbAltF = key_codes_detail::Alt('F'),
                          kbAltG = key_codes_detail::Alt('G'), kbAltH = key_codes_detail::Alt('H'),
                          kbAltI = key_codes_detail::Alt('I'), kbAltJ = key_codes_detail::Alt('J'),
                          kbAltK = key_codes_detail::Alt('K'), kbAltL = key_codes_detail::Alt('L'),
                          kbAltM = key_codes_detail::Alt('M'), kbAltN = key_codes_detail::Alt('N'),
                          kbAltO = key_codes_detail::Alt('O'), kbAltP = key_codes_detail::Alt('P'),
                          kbAltQ = key_codes_detail::Alt('Q'), kbAltR = key_codes_detail::Alt('R'),
                          kbAltS = key_codes_detail::Alt('S'), kbAltT = key_codes_detail::Alt('T'),
                          kbAltU = key_codes_detail::Alt('U'), kbAltV = key_codes_detail::Alt('V'),
                          kbAltW = key_codes_detail::Alt('W'), kbAltX = key_codes_detail::Alt('X'),
                          kbAltY = key_codes_detail::Alt('Y'), kbAltZ = key_codes_detail::Alt('Z');

// Ctrl with a letter: character 1..26 and the letter key's scan code (Ctrl+O 0x180F).
inline constexpr uint16_t kbCtrlA = key_codes_detail::Ctrl('A'), kbCtrlB = key_codes_detail::Ctrl('B'),
                          kbCtrlC = key_codes_detail::Ctrl('C'), kbCtrlD = key_codes_detail::Ctrl('D'),
                          kbCtrlE = key_codes_detail::Ctrl('E'), kbCtrlF = key_codes_detail::Ctrl('F'),
                          kbCtrlG = key_codes_detail::Ctrl('G'), kbCtrlH = key_codes_detail::Ctrl('H'),
                          kbCtrlI = key_codes_detail::Ctrl('I'), kbCtrlJ = key_codes_detail::Ctrl('J'),
                          kbCtrlK = key_codes_detail::Ctrl('K'), kbCtrlL = key_codes_detail::Ctrl('L'),
                          kbCtrlM = key_codes_detail::Ctrl('M'), kbCtrlN = key_codes_detail::Ctrl('N'),
                          kbCtrlO = key_codes_detail::Ctrl('O'), kbCtrlP = key_codes_detail::Ctrl('P'),
                          kbCtrlQ = key_codes_detail::Ctrl('Q'), kbCtrlR = key_codes_detail::Ctrl('R'),
                          kbCtrlS = key_codes_detail::Ctrl('S'), kbCtrlT = key_codes_detail::Ctrl('T'),
                          kbCtrlU = key_codes_detail::Ctrl('U'), kbCtrlV = key_codes_detail::Ctrl('V'),
                          kbCtrlW = key_codes_detail::Ctrl('W'), kbCtrlX = key_codes_detail::Ctrl('X'),
                          kbCtrlY = key_codes_detail::Ctrl('Y'), kbCtrlZ = key_codes_detail::Ctrl('Z');

// clang-format on

// The letter or digit of an Alt key code (upper case), or 0 when it is not one.
char GetAltChar(uint16_t keyCode);
// The key code of Alt with a letter or digit (either case), or kbNoKey.
uint16_t GetAltCode(char c);
// The letter of a Ctrl+letter key code (upper case), or 0.
char GetCtrlChar(uint16_t keyCode);

// Texts with a hot letter between '~' marks ("E~x~it"): their displayed length, and the hot
// letter in upper case (0 when there is none).
int CStrLen(const std::string_view& text);
char HotKey(const std::string_view& text);

}  // namespace wex
