#pragma once
// ProgressTick: the runs' activity indicator, called once after each body byte is written.
// Every 251st call the cursor steps one column along its row (columns 29 to 42, then 28,
// 29 …) by writing a blank there: row 15 beside "Decoding ...", row 16 beside
// "Encoding ...".
#include <cstdint>

#include "lite/lite_session.h"

namespace wex {

inline constexpr int kEncodeProgressRow = 16;
inline constexpr int kDecodeProgressRow = 15;

// The step itself: the column counter moves on and the blank is written.
void StepProgressColumn(Crt& crt, ProgressCounters& counters);
// A run waits for no input, which is what otherwise shows the screen: the steps are shown
// after a step, unless they were shown a moment ago.
void ShowProgressSteps(Crt& crt, ProgressCounters& counters);

inline void ProgressTick(Crt& crt, ProgressCounters& counters) {
  if (++counters.ByteCount <= 250) return;
  counters.ByteCount = 0;
  StepProgressColumn(crt, counters);
  ShowProgressSteps(crt, counters);
}

// `n` calls of ProgressTick in a row, for a block of body bytes; the clock is looked at
// once, after the block's last step.
inline void ProgressTicks(Crt& crt, ProgressCounters& counters, int64_t n) {
  bool stepped = false;
  while (n > 0) {
    const int64_t toStep = 251 - counters.ByteCount;
    if (n < toStep) {
      counters.ByteCount += int(n);
      break;
    }
    n -= toStep;
    counters.ByteCount = 0;
    StepProgressColumn(crt, counters);
    stepped = true;
  }
  if (stepped) ShowProgressSteps(crt, counters);
}

}  // namespace wex
