#pragma once
// TCluster: the common part of check boxes and radio buttons: items with "~" hot letters
// laid out column by column (cluster_layout.h), a current item Sel with the cursor on its
// mark, a Value whose meaning the derived class gives, and items that can be disabled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vision/controls/cluster_layout.h"
#include "vision/view.h"

namespace wex {

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> strings);

  // The value travels as one 16-bit word.
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  // Draws every item as `icon` (5 cells) with `marker` at offset 2 where Mark is true,
  // then its text from offset 5.
  void DrawBox(std::string_view icon, uint8_t marker);
  // normal, selected, normal shortcut, selected shortcut, disabled.
  TPalette GetPalette() const override;
  // The base help context plus the current item, unless the base is hcNoContext.
  uint16_t GetHelpCtx() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

  virtual bool Mark(int item);
  virtual void Press(int item);
  // Called when the current item moved to `item` with the keyboard.
  virtual void MovedTo(int item);

  // Whether an item can be chosen (bit `item` of EnableMask, for the first 32 items).
  bool ButtonState(int item) const;
  void SetButtonState(uint32_t mask, bool enable);

  uint32_t Value = 0;
  int Sel = 0;
  uint32_t EnableMask = 0xFFFFFFFF;
  std::vector<std::string> Strings;

 protected:
  ClusterLayout Layout() const;

 private:
  void MoveSel(int item);
  int FindSel(TPoint local) const;
};

}  // namespace wex
