// The erase's arithmetic: the length of a pass and the widths of its bar.
#include "erase/erase_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace wex {
namespace {

// Lengths round up to the next multiple of 16384, with one unit as the minimum: 100000 needs 7
// units, 114688. The sizes of 5 << 32 need more than 32 bits, so a length computed in int would
// fail here.
TEST(EraseProgressTest, LengthRoundsUpTo16384AndAnEmptyFileIsOneUnit) {
  struct Case {
    int64_t size, length;
  };
  const Case cases[] = {{0, 16384},      {1, 16384},      {16383, 16384},
                        {16384, 16384},  {16385, 32768},  {100000, 114688},
                        {65535, 65536},  {int64_t{5} << 32, int64_t{5} << 32},
                        {(int64_t{5} << 32) + 1, (int64_t{5} << 32) + 16384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(EraseLength(c.size), c.length);
  }
}

TEST(EraseProgressTest, SevenSeventhsStayBelowOneSoTheLastDodPassEndsWith19Cells) {
  std::vector<int> finals;
  // Summing sevenths one by one rounds at each step, so the seventh sum stays just below 1 and its
  // 20 cells truncate to 19.
  Extended scale = kOneSeventh;
  for (int pass = 0; pass < 7; ++pass) {
    finals.push_back(FinalBarCells(scale));
    // No addition after the last pass: scale still holds seven sevenths for the comparison below
    // the loop.
    if (pass < 6) scale = scale + kOneSeventh;
  }
  EXPECT_EQ(finals, (std::vector<int>{2, 5, 8, 11, 14, 17, 19}));
  EXPECT_LT(scale, Extended(1));
  EXPECT_EQ(FinalBarCells(Extended(1)), 20);
}

TEST(EraseProgressTest, BlockCellsFollowTheShareOfTheFileAndStopAt20) {
  struct Case {
    int64_t j;
    Extended scale;
    int64_t size;
    int cells;
  };
  // Cells are j * 65535 / size * scale * 20, truncated; the last row gives 0.015, hence 0.
  const Case cases[] = {
      {1, Extended(1), 100000, 13},    // 65535 / 100000 * 20 = 13.1
      {1, Extended(1), 65535, 20},     // the whole file in one block
      {2, Extended(1), 100000, 20},    // 26.2, capped
      {1, kOneSeventh, 100000, 1},     // 1.87
      {3, Extended(1), 1'000'000, 3},  // 3.93
      {100, Extended(1), int64_t{1} << 33, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.j << (c.scale == kOneSeventh ? " 1/7 " : " 1 ") << c.size);
    EXPECT_EQ(BlockBarCells(c.j, c.scale, c.size), c.cells);
  }
}

}  // namespace
}  // namespace wex
