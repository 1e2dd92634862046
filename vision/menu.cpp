/*
 * Builds the three kinds of menu item as values; fields a kind does not use keep their defaults,
 * which is what marks a separator.
 */
#include "vision/menu.h"

namespace wex {

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx) {
  TMenuItem item;
  item.Name = std::move(name);
  item.Param = std::move(param);
  item.KeyCode = keyCode;
  item.Command = command;
  item.HelpCtx = helpCtx;
  return item;
}

TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, TMenu menu) {
  TMenuItem item;
  item.Name = std::move(name);
  item.HelpCtx = helpCtx;
  // Copies of the item share this one submenu, with its Default and Disabled states.
  item.SubMenu = std::make_shared<TMenu>(std::move(menu));
  return item;
}

TMenuItem NewLine() {
  return TMenuItem{};
}

}  // namespace wex
