/*
 * Runs menus as nested modal loops over shared TMenu data. HandleEvent opens a menu through
 * DoSelect, which puts the triggering event back so that Execute reads it as its first input.
 * Execute moves Current, and for an item with a submenu runs a new box's Execute through the
 * owner, linked by ParentMenu. A nonzero result travels out through the loops and DoSelect posts
 * it as a command; an event that belongs to an outer menu is put back, and the loops end in turn
 * until one handles it.
 */
#include "vision/menu_view.h"

#include "vision/group.h"
#include "vision/key_codes.h"
#include "vision/menu_box.h"

namespace wex {

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool UpdateItems(TMenu& menu) {
  bool changed = false;
  for (TMenuItem& item : menu.Items) {
    if (item.IsLine()) continue;
    if (item.SubMenu) {
      // The recursive call stands left of ||, so a change already found does not stop later
      // submenus from being updated.
      changed = UpdateItems(*item.SubMenu) || changed;
    } else {
      const bool disabled = !TView::CommandEnabled(item.Command);
      if (disabled != item.Disabled) {
        item.Disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
  EventMask |= evBroadcast;
  if (Menu != nullptr) UpdateMenu();
}

TPalette TMenuView::GetPalette() const {
  return MakePalette("\x02\x03\x04\x05\x06\x07");
}

TRect TMenuView::GetItemRect(int) const {
  return TRect();
}

bool TMenuView::UpdateMenu() {
  return Menu != nullptr && UpdateItems(*Menu);
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* p = this;
  while (p->ParentMenu != nullptr) p = p->ParentMenu;
  return p;
}

// Disabled items do not match, and the first match wins. Zero, which GetAltChar gives for a key
// without Alt, returns -1.
int TMenuView::FindItem(char ch) const {
  if (ch == 0 || Menu == nullptr) return -1;
  ch = Upper(ch);
  for (int i = 0; i < int(Menu->Items.size()); ++i) {
    const TMenuItem& item = Menu->Items[std::size_t(i)];
    // The qualifier is needed: the member HotKey would hide the free function.
    if (!item.IsLine() && !item.Disabled && wex::HotKey(item.Name) == ch) return i;
  }
  return -1;
}

// Searches depth first in item order, so the first of two enabled items with the same key wins.
// The kbNoKey test keeps items without a key from matching.
const TMenuItem* TMenuView::FindHotKey(const TMenu& menu, uint16_t keyCode) {
  for (const TMenuItem& item : menu.Items) {
    if (item.IsLine()) continue;
    if (item.SubMenu) {
      if (const TMenuItem* found = FindHotKey(*item.SubMenu, keyCode)) return found;
    } else if (!item.Disabled && item.KeyCode != kbNoKey && item.KeyCode == keyCode) {
      return &item;
    }
  }
  return nullptr;
}

const TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
  return Menu != nullptr ? FindHotKey(*Menu, keyCode) : nullptr;
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TMenuBox(bounds, menu, parentMenu);
}

uint16_t TMenuView::GetHelpCtx() {
  TMenuView* c = this;
  // Current is tested first, since -1 must not index Items. Separators and items without a context
  // pass the question to the parent; past the outermost menu, this view's own HelpCtx answers.
  while (c != nullptr && (c->Current < 0 || c->Menu->Items[std::size_t(c->Current)].IsLine() ||
                          c->Menu->Items[std::size_t(c->Current)].HelpCtx == hcNoContext))
    c = c->ParentMenu;
  return c != nullptr ? c->Menu->Items[std::size_t(c->Current)].HelpCtx : HelpCtx;
}

int TMenuView::ItemAt(TPoint local) const {
  if (Menu == nullptr) return -1;
  for (int i = 0; i < int(Menu->Items.size()); ++i)
    if (!Menu->Items[std::size_t(i)].IsLine() && GetItemRect(i).Contains(local)) return i;
  return -1;
}

void TMenuView::MoveCurrent(int step) {
  const int n = int(Menu->Items.size());
  int i = Current < 0 ? (step > 0 ? -1 : n) : Current;
  for (int k = 0; k < n; ++k) {
    // Adding n before the second % keeps the index nonnegative: from 0 with step -1 and n = 3, (-1
    // + 3) % 3 = 2. If there are only separators, Current stays as it was after n tries.
    i = ((i + step) % n + n) % n;
    if (!Menu->Items[std::size_t(i)].IsLine()) {
      Current = i;
      return;
    }
  }
}

uint16_t TMenuView::Execute() {
  enum class Action { None, Select, Return };
  bool autoSelect = false;
  bool repost = false;
  uint16_t result = 0;
  TEvent e;
  Action action = Action::None;
  const int n = Menu != nullptr ? int(Menu->Items.size()) : 0;

  Current = -1;
  if (n > 0) {
    if (Menu->Default >= 0 && Menu->Default < n &&
        !Menu->Items[std::size_t(Menu->Default)].IsLine())
      Current = Menu->Default;
    else
      MoveCurrent(1);
  }
  DrawView();

  do {
    action = Action::None;
    repost = false;
    GetEvent(e);
    const int before = Current;
    switch (e.What) {
      case evMouseDown:
      case evMouseUp:
      case evMouseMove: {
        if (e.What == evMouseMove && e.Mouse.Buttons == 0) break;
        if (MouseInView(e.Mouse.Where)) {
          const int i = ItemAt(MakeLocal(e.Mouse.Where));
          if (i < 0) break;
          Current = i;
          if (IsBar()) {
            // Pressing on or dragging over a title opens its box.
            autoSelect = true;
          } else if (e.What == evMouseUp) {
            action = Action::Select;
          }
        } else if (e.What != evMouseUp) {
          // On one of the menus this one was opened from: that menu takes the event, unless
          // the mouse is only dragged over its highlighted item.
          const TMenuView* owner = nullptr;
          for (const TMenuView* p = ParentMenu; p != nullptr && owner == nullptr; p = p->ParentMenu)
            if (p->MouseInView(e.Mouse.Where)) owner = p;
          if (owner != nullptr) {
            // owner->Current is the item whose box is open, so dragging across it keeps the box; a
            // different item closes this box and the event is read again further out.
            if (e.What == evMouseDown ||
                owner->ItemAt(owner->MakeLocal(e.Mouse.Where)) != owner->Current) {
              action = Action::Return;
              repost = true;
            }
          } else if (e.What == evMouseDown) {
            // A press outside every menu closes them all.
            action = Action::Return;
            // The outermost menu drops the press; the boxes pass it outwards so that each closes.
            repost = ParentMenu != nullptr;
          }
        }
        break;
      }
      case evKeyDown:
        switch (e.KeyDown.KeyCode) {
          case kbUp:
          case kbDown:
            if (!IsBar()) {
              MoveCurrent(e.KeyDown.KeyCode == kbDown ? 1 : -1);
            } else if (e.KeyDown.KeyCode == kbDown) {
              autoSelect = true;
              action = Action::Select;
            }
            break;
          case kbLeft:
          case kbRight:
            // A menu without a parent moves along its own items. A deeper box reposts the key, and
            // each box above it does the same until the top menu gets it.
            if (ParentMenu == nullptr) {
              MoveCurrent(e.KeyDown.KeyCode == kbRight ? 1 : -1);
            } else {
              // Closes this box; the bar moves to its neighbour and opens it.
              action = Action::Return;
              repost = true;
            }
            break;
          case kbHome:
            Current = -1;
            MoveCurrent(1);
            break;
          case kbEnd:
            Current = -1;
            MoveCurrent(-1);
            break;
          case kbEnter:
            if (IsBar()) autoSelect = true;
            action = Action::Select;
            break;
          case kbEsc:
            // A box opened from the bar hands the Esc on, so that it closes the bar too.
            action = Action::Return;
            repost = ParentMenu != nullptr && ParentMenu->IsBar();
            break;
          default: {
            char ch = GetAltChar(e.KeyDown.KeyCode);
            const bool alt = ch != 0;
            if (!alt) ch = char(e.KeyDown.CharCode);
            TMenuView* target = alt ? TopMenu() : this;
            const int p = target->FindItem(ch);
            if (p < 0) {
              const TMenuItem* hot = TopMenu()->HotKey(e.KeyDown.KeyCode);
              if (hot != nullptr && CommandEnabled(hot->Command)) {
                result = hot->Command;
                action = Action::Return;
              }
            } else if (target == this) {
              if (IsBar()) autoSelect = true;
              Current = p;
              action = Action::Select;
            } else if (ParentMenu != target || ParentMenu->Current != p) {
              // Reached unless that title's own box is this one; the top menu then reads the key
              // again.
              action = Action::Return;
              repost = true;
            }
            break;
          }
        }
        break;
      case evCommand:
        if (e.Message.Command == cmMenu) {
          // The top menu stays open with its title highlighted but its box closed; boxes below it
          // close first.
          autoSelect = false;
          if (ParentMenu != nullptr) {
            action = Action::Return;
            repost = true;
          }
        } else {
          action = Action::Return;
          repost = true;
        }
        break;
      default:
        break;
    }
    if (Current != before) DrawView();

    // autoSelect opens a submenu as soon as its title is highlighted, but a plain command runs
    // only on an explicit Select.
    if ((action == Action::Select || (action == Action::None && autoSelect)) && Current >= 0) {
      TMenuItem& item = Menu->Items[std::size_t(Current)];
      if (item.SubMenu) {
        TRect r = GetItemRect(Current);
        // The rectangle is in this view's coordinates, while the box is placed in the owner's,
        // hence Origin. The box starts on the row below the item.
        r.A.X += Origin.X;
        r.A.Y = r.B.Y + Origin.Y;
        r.B = Owner->Size;
        // The box's first column is blank; one column left puts its frame under the title's left
        // edge.
        if (IsBar()) r.A.X -= 1;
        TMenuView* box = TopMenu()->NewSubView(r, item.SubMenu.get(), this);
        const uint16_t chosen = Owner->ExecView(box);
        // The menu data belongs to the item, so Default survives the box and the next opening
        // starts there.
        delete box;
        if (chosen != 0) {
          result = chosen;
          action = Action::Return;
        } else {
          // The loop goes on, and GetEvent first delivers what the box put back.
          action = Action::None;
        }
      } else if (action == Action::Select) {
        if (!item.Disabled && CommandEnabled(item.Command)) {
          result = item.Command;
          action = Action::Return;
        } else {
          action = Action::None;
        }
      }
    }
  } while (action != Action::Return);

  // A reposted event and a command never leave together, as repost is cleared each turn and set
  // only with a Return that has no command; the single pending slot therefore stays free for
  // DoSelect.
  if (repost && e.What != evNothing) PutEvent(e);
  if (Current >= 0) Menu->Default = Current;
  Current = -1;
  DrawView();
  return result;
}

void TMenuView::DoSelect(TEvent& event) {
  // Execute fetches this again, so the click or key that opens the menu also picks the title.
  PutEvent(event);
  const uint16_t command = Owner->ExecView(this);
  ClearEvent(event);
  if (command != 0 && CommandEnabled(command)) {
    event.What = evCommand;
    event.Message.Command = command;
    event.Message.InfoPtr = nullptr;
    PutEvent(event);
    ClearEvent(event);
  }
}

void TMenuView::HandleEvent(TEvent& event) {
  if (Menu == nullptr) return;
  switch (event.What) {
    case evMouseDown:
      if (!Menu->Items.empty()) DoSelect(event);
      break;
    case evKeyDown:
      if (FindItem(GetAltChar(event.KeyDown.KeyCode)) >= 0) {
        DoSelect(event);
      } else if (const TMenuItem* p = HotKey(event.KeyDown.KeyCode);
                 p != nullptr && CommandEnabled(p->Command)) {
        event.What = evCommand;
        event.Message.Command = p->Command;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
      }
      break;
    case evCommand:
      if (event.Message.Command == cmMenu) DoSelect(event);
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged && UpdateMenu()) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace wex
