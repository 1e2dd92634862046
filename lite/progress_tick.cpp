#include "lite/progress_tick.h"

namespace wex {

void StepProgressColumn(Crt& crt, ProgressCounters& counters) {
  if (++counters.ColumnStep == 15) counters.ColumnStep = 0;
  crt.GotoXY(28 + counters.ColumnStep, 15);
  crt.Write(" ");
  // A run waits for no input, which is what otherwise shows the screen: show the step now,
  // unless one was shown a moment ago.
  const auto now = std::chrono::steady_clock::now();
  if (now - counters.LastShown < kProgressShowInterval) return;
  counters.LastShown = now;
  crt.Flush();
}

}  // namespace wex
