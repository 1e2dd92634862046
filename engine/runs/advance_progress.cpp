/*
 * Draws the bar cell that is due and lets a waiting abort key end the run.
 */
#include "engine/runs/advance_progress.h"

namespace wex {

void DrawProgressCells(RunCounters& counters, JobSettings& settings, RunShell& shell) {
  // Only an abort, which lifts ByteCounter to ByteTotal, can bring a second round.
  while (counters.ByteCounter > counters.NextThreshold) {
    counters.NextThreshold = counters.ByteCounter + counters.ByteTotal / 20;
    shell.PutBarCells(counters.BarColumn, counters.BarRow, 1);
    ++counters.BarColumn;
    if (shell.KeyPressed() && IsAbortKey(shell.ReadKey())) {
      counters.ByteCounter = counters.ByteTotal;
      settings.Aborted = true;
    }
  }
}

}  // namespace wex
