/*
 * Maps control characters to cursor-key codes and matches key events against hot letters.
 */
#include "vision/controls/control_keys.h"

#include "vision/key_codes.h"

namespace wex {

uint16_t CtrlToArrow(uint16_t keyCode) {
  struct Pair {
    uint8_t ctrlChar;
    uint16_t key;
  };
  static constexpr Pair kPairs[] = {
      {0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp},   {0x18, kbDown}, {0x01, kbHome}, {0x06, kbEnd},
      {0x07, kbDel},  {0x16, kbIns},   {0x12, kbPgUp}, {0x03, kbPgDn}, {0x08, kbBack},
  };
  // Only the character byte is compared, so the scan code in the high byte does not matter.
  const uint8_t ch = uint8_t(keyCode & 0xFF);
  for (const Pair& p : kPairs)
    if (p.ctrlChar == ch) return p.key;
  return keyCode;
}

bool IsAltHotKey(const TEvent& event, char hot) {
  return event.What == evKeyDown && hot != 0 && event.KeyDown.KeyCode == GetAltCode(hot);
}

bool IsPlainHotKey(const TEvent& event, char hot) {
  // Only the typed character is raised, so `hot` must already be upper case.
  return event.What == evKeyDown && hot != 0 && event.KeyDown.CharCode != 0 && UpCase(event.KeyDown.CharCode) == hot;
}

}  // namespace wex
