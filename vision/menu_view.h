#pragma once
// TMenuView: what the menu bar and the menu boxes share: the items' enabled state following
// the command set, the hot keys (the items' KeyCode anywhere in the menu tree), and the
// modal menu loop Execute, which returns the chosen command (0 when none).
#include <cstdint>

#include "vision/menu.h"
#include "vision/view.h"

namespace wex {

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  uint16_t Execute() override;
  // The index of the enabled-or-not item whose hot letter is ch (any case), or -1.
  int FindItem(char ch) const;
  // The rectangle of item `index` in this view.
  virtual TRect GetItemRect(int index) const;
  // The help context of the highlighted item of the innermost open menu that has one.
  uint16_t GetHelpCtx() override;
  TPalette GetPalette() const override;  // 2 3 4 5 6 7
  // While no menu is open: Alt+hot letter, a mouse click or cmMenu opens the bar; an item's
  // key posts its command; cmCommandSetChanged updates the items.
  void HandleEvent(TEvent& event) override;
  // The enabled item anywhere below `menu` whose KeyCode is keyCode, or nullptr.
  static const TMenuItem* FindHotKey(const TMenu& menu, uint16_t keyCode);
  const TMenuItem* HotKey(uint16_t keyCode) const;
  // Creates the box of a submenu: within bounds, starting at bounds.A.
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  // Sets each item's Disabled from the command set (also in submenus); true when any changed.
  bool UpdateMenu();
  TMenuView* TopMenu();
  bool IsBar() const { return Size.Y == 1; }

  TMenuView* ParentMenu;
  TMenu* Menu;
  int Current = -1;  // highlighted item, -1 for none

 private:
  void DoSelect(TEvent& event);
  int ItemAt(TPoint local) const;
  void MoveCurrent(int step);
};

}  // namespace wex
