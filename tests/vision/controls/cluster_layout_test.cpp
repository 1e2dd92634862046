#include "vision/controls/cluster_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace wex {
namespace {

TEST(ClusterLayout, ColumnsStartAfterTheWidestTextPlusSix) {
  // Three columns of two rows: widest texts 8, 3 and 5.
  const ClusterLayout l({8, 2, 3, 1, 5}, 2);
  EXPECT_EQ(l.Columns(), (std::vector<int>{0, 14, 23}));
  const int expectedColumn[] = {0, 0, 14, 14, 23};
  const int expectedRow[] = {0, 1, 0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(l.Column(i), expectedColumn[i]) << "item " << i;
    EXPECT_EQ(l.Row(i), expectedRow[i]) << "item " << i;
  }
}

TEST(ClusterLayout, OneRowPutsEveryItemInItsOwnColumn) {
  // The erase methods of the settings window: "erase on~l~y", "~0~ fill", "DOD ~5~220.22-M".
  const ClusterLayout l({10, 6, 14}, 1);
  EXPECT_EQ(l.Columns(), (std::vector<int>{0, 16, 28}));
}

TEST(ClusterLayout, ItemAtPoint) {
  const ClusterLayout l({8, 2, 3, 1, 5}, 2);
  struct Case {
    int x, y, item;
  } cases[] = {
      {0, 0, 0},   {13, 0, 0}, {13, 1, 1}, {14, 0, 2}, {22, 1, 3}, {23, 0, 4},
      {60, 0, 4},  // the last column reaches to the right edge
      {23, 1, -1},  // no item in that row of the last column
      {0, 2, -1},  {-1, 0, -1}, {0, -1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(l.ItemAt(c.x, c.y), c.item) << c.x << "," << c.y;
}

TEST(ClusterLayout, ArrowMovesWrap) {
  // Two rows: column 0 holds items 0 1, column 1 holds 2 3, column 2 holds 4.
  const ClusterLayout l({1, 1, 1, 1, 1}, 2);
  struct Case {
    int from, next, prev, nextColumn, prevColumn;
  } cases[] = {
      {0, 1, 4, 2, 3},  // Left from the first row goes to the end of the row above it: row 1
      {1, 2, 0, 3, 4},
      {2, 3, 1, 4, 0},
      {3, 4, 2, 0, 1},  // Right from the last item of row 1 wraps to the first row
      {4, 0, 3, 1, 2},  // Right from the end of row 0 goes on with row 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(l.Next(c.from), c.next) << c.from;
    EXPECT_EQ(l.Prev(c.from), c.prev) << c.from;
    EXPECT_EQ(l.NextColumn(c.from), c.nextColumn) << c.from;
    EXPECT_EQ(l.PrevColumn(c.from), c.prevColumn) << c.from;
  }
  const ClusterLayout row({1, 1, 1}, 1);
  EXPECT_EQ(row.NextColumn(2), 0);
  EXPECT_EQ(row.PrevColumn(0), 2);
  EXPECT_EQ(row.NextColumn(0), 1);
}

TEST(ClusterLayout, ColumnTallerThanTheItems) {
  const ClusterLayout l({4, 4}, 3);
  EXPECT_EQ(l.Columns(), (std::vector<int>{0}));
  EXPECT_EQ(l.NextColumn(0), 1);
  EXPECT_EQ(l.NextColumn(1), 0);
  EXPECT_EQ(l.PrevColumn(0), 1);
  EXPECT_EQ(l.PrevColumn(1), 0);
  EXPECT_EQ(l.ItemAt(2, 2), -1);
}

}  // namespace
}  // namespace wex
