#pragma once
// The progress step after every body byte. The bar grows by one cell whenever ByteCounter
// passes NextThreshold, which then moves ByteTotal div 20 bytes on, so that a run draws at
// most 20 cells, and fewer than 20 bytes draw one cell each. Only when a cell is drawn is
// the keyboard looked at: one waiting key is read, and ESC (or Ctrl+C) sets Aborted and
// ByteCounter to ByteTotal, which ends the byte loop after the current byte. Other keys are
// dropped.
#include "engine/job_settings.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_shell.h"

namespace wex {

inline constexpr uint8_t kEscKey = 27;
inline constexpr uint8_t kCtrlCKey = 3;

// The keys that stop a run or an erase: ESC, and Ctrl+C as a terminal user expects.
constexpr bool IsAbortKey(uint8_t key) { return key == kEscKey || key == kCtrlCKey; }

// The cells due at the current ByteCounter, with their keyboard looks.
void DrawProgressCells(RunCounters& counters, JobSettings& settings, RunShell& shell);

inline void AdvanceProgress(RunCounters& counters, JobSettings& settings, RunShell& shell) {
  if (counters.ByteCounter > counters.NextThreshold) DrawProgressCells(counters, settings, shell);
}

}  // namespace wex
