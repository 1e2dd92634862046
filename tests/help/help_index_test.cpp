// The help index: sorted insertion, replacement, capacity in steps of 10 with unused slots
// marked, and the lookup that answers a missing context with its insertion point.
#include "vision/help/help_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace wex {
namespace {

// Fills THelpIndex in two ways, by Add on an empty index and by FromStored from ready arrays, then
// reads it back through Position, Contains and the raw arrays. Contexts and Positions run in
// parallel: slot i of one belongs to slot i of the other. Each test builds its own index, so no
// state passes between them.
TEST(HelpIndex, CapacityGrowsInStepsOfTen) {
  struct Case {
    int adds;
    uint16_t size;
  };
  // An index that holds entries keeps at least one slot unused, so the tenth entry already brings
  // 20 slots and the twentieth 30. An empty index has no slots.
  const Case cases[] = {{0, 0}, {1, 10}, {9, 10}, {10, 20}, {19, 20}, {20, 30}, {25, 30}};
  for (const Case& c : cases) {
    THelpIndex index;
    for (int i = 0; i < c.adds; ++i) ASSERT_TRUE(index.Add(uint16_t(100 + i), 12 + i));
    EXPECT_EQ(index.Used(), c.adds);
    EXPECT_EQ(index.Size(), c.size) << c.adds;
    ASSERT_EQ(index.Contexts().size(), c.size);
    ASSERT_EQ(index.Positions().size(), c.size);
    for (int i = c.adds; i < c.size; ++i) {
      EXPECT_EQ(index.Contexts()[i], 0xFFFF) << c.adds << " slot " << i;
      EXPECT_EQ(index.Positions()[i], -1) << c.adds << " slot " << i;
    }
  }
}

TEST(HelpIndex, AddKeepsContextsSortedAndReplacesPresentOnes) {
  THelpIndex index;
  index.Add(30, 300);
  index.Add(10, 100);
  index.Add(20, 200);
  index.Add(10, 111);  // replaces, no duplicate
  EXPECT_EQ(index.Used(), 3);
  EXPECT_EQ(std::vector<uint16_t>(index.Contexts().begin(), index.Contexts().begin() + 3),
            (std::vector<uint16_t>{10, 20, 30}));
  EXPECT_EQ(std::vector<int32_t>(index.Positions().begin(), index.Positions().begin() + 3),
            (std::vector<int32_t>{111, 200, 300}));
}

TEST(HelpIndex, PositionOfPresentAndMissingContexts) {
  THelpIndex index;
  index.Add(1000, 500);
  index.Add(0, 12);
  index.Add(1017, 900);
  struct Case {
    uint16_t context;
    int32_t position;
    bool present;
  };
  // A missing context gets the position of the next higher one: 1 lies between 0 and 1000 and
  // gives 500. Above 1017 there is none, hence -1. 0xFFFF equals the mark of unused slots and must
  // still count as missing.
  const Case cases[] = {
      {0, 12, true},      {1, 500, false},   {999, 500, false}, {1000, 500, true},
      {1001, 900, false}, {1017, 900, true}, {1018, -1, false}, {0xFFFF, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.Position(c.context), c.position) << c.context;
    EXPECT_EQ(index.Contains(c.context), c.present) << c.context;
  }
}

TEST(HelpIndex, WithoutContextZeroTheLowestTopicAnswersIt) {
  THelpIndex index;
  index.Add(7, 40);
  index.Add(3, 20);
  EXPECT_EQ(index.Position(0), 20);
}

TEST(HelpIndex, StoredIndexWithoutAnUnusedSlotAnswersMinusOneAboveAll) {
  // Both slots are in use, so a search for 10 runs off the end of the arrays instead of stopping
  // at a marked slot.
  auto index = THelpIndex::FromStored(2, {5, 9}, {12, 30});
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->Position(9), 30);
  EXPECT_EQ(index->Position(10), -1);
  EXPECT_FALSE(index->Contains(10));
}

TEST(HelpIndex, StoredIndexMustHoldItsUsedSlots) {
  EXPECT_FALSE(THelpIndex::FromStored(3, {1, 2}, {12, 20}).has_value());
  EXPECT_FALSE(THelpIndex::FromStored(1, {1, 2}, {12}).has_value());
  EXPECT_TRUE(THelpIndex::FromStored(0, {}, {}).has_value());
}

TEST(HelpIndex, AnIndexOfNothingAnswersEveryContextWithMinusOne) {
  THelpIndex index;
  EXPECT_EQ(index.Position(0), -1);
  EXPECT_EQ(index.Position(1000), -1);
}

TEST(HelpIndex, AddStopsWhenTheCapacityWouldNotFitSixteenBits) {
  THelpIndex index;
  for (uint32_t c = 0; c < THelpIndex::kMaxUsed; ++c) ASSERT_TRUE(index.Add(uint16_t(c), 12));
  EXPECT_EQ(index.Size(), 65530);
  // One more entry would call for 65540 slots, and a uint16_t ends at 65535.
  EXPECT_FALSE(index.Add(0xFFFE, 12));
  EXPECT_TRUE(index.Add(5, 99));  // replacing still works
  EXPECT_EQ(index.Position(5), 99);
  EXPECT_EQ(index.Used(), THelpIndex::kMaxUsed);
}

}  // namespace
}  // namespace wex
