#pragma once
// TRadioButtons: items shown as " ( ) " with a bullet on the chosen one; Value is the index
// of the chosen item. Moving with the arrow keys chooses the item moved to.
#include "vision/controls/cluster.h"

namespace wex {

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  // Also puts the current item on the chosen one.
  void SetData(const void* rec) override;
};

}  // namespace wex
