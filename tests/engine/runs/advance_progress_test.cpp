// The progress step: where the bar cells fall, in both runs, and the keyboard looks.
#include "engine/runs/advance_progress.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

// The progress step is exercised through complete encode and decode runs, whose recorded bar cells
// must match the listed bytes and columns, and by direct calls on counters filled in by hand. In
// the direct tests each call continues from the threshold and column the previous one left, so the
// steps must stay in ascending order. The expected bytes are arithmetic sequences that include
// their last term when the step lands on it.
std::vector<int64_t> Every(int64_t first, int64_t step, int64_t last) {
  std::vector<int64_t> out;
  for (int64_t b = first; b <= last; b += step) out.push_back(b);
  return out;
}

struct BarCase {
  std::size_t size;
  std::vector<int64_t> cellBytes;
};

std::vector<BarCase> BarCases() {
  // A cell falls one byte past the threshold, and the next threshold is a twentieth of the size
  // further on. For 1000 bytes that is 50, so cells fall at 1, 52, 103 and so on to 970, twenty in
  // all. For 19 bytes the division gives 0 and every byte draws one.
  return {{19, Every(1, 1, 19)}, {20, Every(1, 2, 19)}, {1000, Every(1, 51, 970)},
          {1, {1}},              {0, {}},               {40, Every(1, 3, 40)}};
}

using Progress = RunFixture;

TEST_F(Progress, EncodeAndDecodeBarsGrowAtTheSameBytes) {
  for (const BarCase& c : BarCases()) {
    SCOPED_TRACE(c.size);
    MakeContainer(TestBytes(c.size), false, "A.TXT", "A.WEX");
    std::filesystem::remove("A.WEX");
    settings.OriginalName = "A.TXT";
    settings.EncryptedName = "A.WEX";
    settings.CommandCount = 0;
    ASSERT_EQ(Encode(), RunOutcome::kCompleted);
    EXPECT_EQ(BarBytes(), c.cellBytes);
    for (std::size_t i = 0; i < BarColumns().size(); ++i) {
      const ShellCall cell = shell.CallsOf(CallKind::kBarCells)[i];
      EXPECT_EQ(cell.Column, int(35 + i));
      EXPECT_EQ(cell.Row, 14);
      EXPECT_EQ(cell.Count, 1);
    }

    // Drops the encode run's calls, so that the decode bar is compared on its own.
    shell.Reset();
    settings.DecryptedName = "OUT";
    ASSERT_EQ(Decode(), RunOutcome::kCompleted);
    EXPECT_EQ(BarBytes(), c.cellBytes);
    for (std::size_t i = 0; i < BarColumns().size(); ++i) {
      EXPECT_EQ(BarColumns()[i], int(37 + i));
      EXPECT_EQ(shell.CallsOf(CallKind::kBarCells)[i].Row, 14);
    }
    shell.Reset();
  }
}

// The step alone, on totals beyond 32 bits.
TEST(AdvanceProgressTest, ThresholdsAre64Bit) {
  RunCounters counters;
  JobSettings settings;
  ScriptedRunShell shell(counters);
  counters.ByteTotal = 100'000'000'000;  // 5e9 bytes per cell
  counters.BarColumn = 35;
  counters.BarRow = 14;
  const int64_t step = counters.ByteTotal / 20;
  struct Step {
    int64_t byte;
    int cellsSoFar;
  };
  // The counts are cumulative. After the cell at byte 1 the threshold is step + 1; reaching it
  // draws nothing, passing it at step + 2 draws the second.
  const Step steps[] = {{1, 1},        {2, 1},           {step + 1, 1}, {step + 2, 2},
                        {2 * step + 2, 2}, {2 * step + 3, 3}, {counters.ByteTotal, 20}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.byte);
    if (s.byte == counters.ByteTotal) {
      // Every cell on the way, one byte past each threshold.
      while (counters.NextThreshold < counters.ByteTotal) {
        counters.ByteCounter = counters.NextThreshold + 1;
        AdvanceProgress(counters, settings, shell);
      }
    } else {
      counters.ByteCounter = s.byte;
      AdvanceProgress(counters, settings, shell);
    }
    EXPECT_EQ(int(shell.CallsOf(CallKind::kBarCells).size()), s.cellsSoFar);
  }
  EXPECT_EQ(counters.BarColumn, 35 + 20);
  EXPECT_GT(counters.NextThreshold, int64_t{1} << 32);
  EXPECT_FALSE(settings.Aborted);
}

TEST(AdvanceProgressTest, EscSetsTheCounterToTheTotalAndDrawsOneMoreCell) {
  RunCounters counters;
  JobSettings settings;
  ScriptedRunShell shell(counters);
  counters.ByteTotal = 1000;
  counters.BarColumn = 35;
  counters.BarRow = 14;
  shell.PressKeyAtByte(kEscKey, 1);
  counters.ByteCounter = 1;
  AdvanceProgress(counters, settings, shell);
  EXPECT_TRUE(settings.Aborted);
  EXPECT_EQ(counters.ByteCounter, 1000);
  // The cell at byte 1 puts the threshold at 51; the one drawn after Esc has moved the counter to
  // 1000 puts it at 1000 + 50.
  EXPECT_EQ(counters.NextThreshold, 1050);
  EXPECT_EQ(shell.CallsOf(CallKind::kBarCells).size(), 2u);
}

}  // namespace
}  // namespace wex::testing
