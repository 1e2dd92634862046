#pragma once
// The status line: definitions for ranges of help contexts, each a list of items; the
// definition whose range holds the current help context is shown. An item is drawn as a
// blank, its text (hot part between '~' in the shortcut colour) and a blank, from column 0;
// an item with an empty text is not drawn but its key still works. The program's event
// fetch gives every key to the status line before the focused view: an item's key becomes
// its command, when enabled. A mouse press highlights the item under the mouse while held;
// the release over an item posts its command.
#include <cstdint>
#include <string>
#include <vector>

#include "vision/view.h"

namespace wex {

struct TStatusItem {
  std::string Text;
  uint16_t KeyCode = 0;
  uint16_t Command = 0;
};

struct TStatusDef {
  uint16_t Min = 0;
  uint16_t Max = 0xFFFF;
  std::vector<TStatusItem> Items;
};

// The invisible standard keys: Alt+X cmQuit, F10 cmMenu, Alt+F3 cmClose, F5 cmZoom,
// Ctrl+F5 cmResize, F6 cmNext, Shift+F6 cmPrev.
std::vector<TStatusItem> StdStatusKeys();

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  TPalette GetPalette() const override;  // 2 3 4 5 6 7
  void HandleEvent(TEvent& event) override;
  // A text shown after the items for a help context ("" for none).
  virtual std::string Hint(uint16_t helpCtx);
  // Chooses the definition for the current help context (of the top view) and redraws
  // when it changed.
  void Update();
  // The items shown now (empty when no definition matches).
  const std::vector<TStatusItem>& Items() const;

  std::vector<TStatusDef> Defs;

 private:
  void FindItems();
  int ItemAt(TPoint local) const;
  void DrawSelect(int selected);
  int def_ = -1;
  int selected_ = -1;
};

}  // namespace wex
