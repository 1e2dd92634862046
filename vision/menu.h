#pragma once
// Menus as data: a TMenu is a list of items; an item has a command, or a submenu, or is a
// separator line (empty name). Built with NewItem, NewSubMenu and NewLine:
//   TMenu{{NewSubMenu("~F~ile", hcNoContext, TMenu{{
//       NewItem("~O~pen...", "F3", kbF3, cmOpen, hcNoContext), NewLine(),
//       NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext)}})}}
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vision/commands.h"
#include "vision/key_codes.h"

namespace wex {

struct TMenu;

struct TMenuItem {
  std::string Name;      // with the hot letter between '~'; empty for a separator line
  uint16_t Command = 0;  // 0 for a submenu
  bool Disabled = false;
  uint16_t KeyCode = kbNoKey;
  uint16_t HelpCtx = hcNoContext;
  std::string Param;  // the key text shown at the right ("Alt-X")
  std::shared_ptr<TMenu> SubMenu;

  bool IsLine() const { return Name.empty(); }
};

struct TMenu {
  std::vector<TMenuItem> Items;
  int Default = 0;  // the item highlighted when the menu opens: the last one used
};

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx);
TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, TMenu menu);
TMenuItem NewLine();

}  // namespace wex
