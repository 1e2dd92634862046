/*
 * Places items down columns of `height_` rows and turns points and arrow jumps into item numbers.
 * The constructor fills columnX_ once, and the queries rely on item = column * height_ + row.
 */
#include "vision/controls/cluster_layout.h"

#include <algorithm>

namespace wex {

ClusterLayout::ClusterLayout(const std::vector<int>& widths, int height)
    : count_(int(widths.size())), height_(std::max(height, 1)) {
  int x = 0;
  for (int first = 0; first < count_ || first == 0; first += height_) {
    columnX_.push_back(x);
    int widest = 0;
    for (int i = first; i < std::min(first + height_, count_); ++i) widest = std::max(widest, widths[std::size_t(i)]);
    x += widest + 6;
    if (count_ == 0) break;
  }
}

int ClusterLayout::ItemAt(int x, int y) const {
  if (y < 0 || y >= height_ || x < 0) return -1;
  int column = 0;
  while (column + 1 < int(columnX_.size()) && x >= columnX_[std::size_t(column + 1)]) ++column;
  const int item = column * height_ + y;
  return item < count_ ? item : -1;
}

int ClusterLayout::NextColumn(int item) const {
  int next = item + height_;
  if (next >= count_) {
    // With 5 items and height 3, item 3 gives 6, past the end, so it wraps to row 1.
    next = item % height_ + 1;
    if (next >= height_ || next >= count_) next = 0;
  }
  return next;
}

int ClusterLayout::PrevColumn(int item) const {
  int prev = item - height_;
  if (prev < 0) {
    int row = item % height_ - 1;
    if (row < 0) row = std::min(height_, count_) - 1;
    // Last item of that row: from item 1 above, 0 + 4 / 3 * 3 = 3.
    prev = row + (count_ - 1 - row) / height_ * height_;
  }
  return prev;
}

}  // namespace wex
