/*
 * Converts between key codes and characters by splitting a code into its scan and character bytes,
 * and reads the '~' marks in labels.
 */
#include "vision/key_codes.h"

namespace wex {

char GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  const uint8_t scan = uint8_t(keyCode >> 8);
  if (scan == 0) return 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (keys::LetterScanCode(c) == scan) return c;
  // Scan code 0x7B, Alt+4, gives '1' + 3 = '4'; Alt+0 comes after Alt+9, hence its own case.
  if (scan >= 0x78 && scan <= 0x80) return char('1' + (scan - 0x78));
  if (scan == 0x81) return '0';
  return 0;
}

uint16_t GetAltCode(char c) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  const bool digit = c >= '0' && c <= '9';
  if (!letter && !digit) return kbNoKey;
  return uint16_t(keys::Alt(c).scanCode << 8);
}

char GetCtrlChar(uint16_t keyCode) {
  const uint8_t ch = uint8_t(keyCode & 0xFF);
  // The scan code is not looked at, so kbTab (character 9) gives 'I' and kbEnter (13) gives 'M'.
  if (ch >= 1 && ch <= 26) return char('A' + ch - 1);
  return 0;
}

int CStrLen(const std::string_view& text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

char HotKey(const std::string_view& text) {
  const auto p = text.find('~');
  if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
  char c = text[p + 1];
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return c;
}

}  // namespace wex
