#pragma once
// Where the items of a cluster stand: they fill the view column by column, `height` items
// to a column; each column starts 6 cells (the 5-cell icon and a blank) plus the width of
// the widest item text of the previous column to the right of it.
#include <string>
#include <vector>

namespace wex {

class ClusterLayout {
 public:
  // `widths` are the displayed widths of the item texts (without the "~" marks).
  ClusterLayout(const std::vector<int>& widths, int height);

  int Count() const { return count_; }
  int Height() const { return height_; }
  int Column(int item) const { return columnX_[std::size_t(item / height_)]; }
  int Row(int item) const { return item % height_; }
  // The x of every column, left to right.
  const std::vector<int>& Columns() const { return columnX_; }
  // The item under local point (x, y), or -1: the columns reach from their x to the next
  // column's x (the last one to the right edge of the view).
  int ItemAt(int x, int y) const;

  // The items the arrow keys move to from `item` (before skipping disabled ones): Up and
  // Down step cyclically; Right and Left jump a column, wrapping to the next or previous row.
  int Next(int item) const { return (item + 1) % count_; }
  int Prev(int item) const { return (item + count_ - 1) % count_; }
  int NextColumn(int item) const;
  int PrevColumn(int item) const;

 private:
  int count_;
  int height_;
  std::vector<int> columnX_;
};

}  // namespace wex
