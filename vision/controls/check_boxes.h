#pragma once
// TCheckBoxes: items shown as " [ ] " with an X when checked; Value holds one bit per item
// (bit i for item i), and pressing an item toggles its bit.
#include "vision/controls/cluster.h"

namespace wex {

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};

}  // namespace wex
