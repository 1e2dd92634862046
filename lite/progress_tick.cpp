/*
 * Advances the activity indicator by one column and limits how often the screen is flushed.
 */
#include "lite/progress_tick.h"

namespace wex {

void StepProgressColumn(Crt& crt, ProgressCounters& counters) {
  if (++counters.ColumnStep == 15) counters.ColumnStep = 0;
  crt.GotoXY(28 + counters.ColumnStep, counters.Row);
  crt.Write(" ");
}

void ShowProgressSteps(Crt& crt, ProgressCounters& counters) {
  const auto now = std::chrono::steady_clock::now();
  if (now - counters.LastShown < kProgressShowInterval) return;
  // Set only on a flush, so skipped steps do not postpone the next one.
  counters.LastShown = now;
  crt.Flush();
}

}  // namespace wex
