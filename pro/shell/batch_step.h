#pragma once
// The batch step that ends the application's construction, and how the program ends after
// it in batch mode.
#include "engine/runs/run_outcome.h"
#include "pro/exit_codes.h"

namespace wex {

enum class BatchStepEnd {
  kInteractive,      // no -c or -d: the event loop comes next
  kMissingPassword,  // batch mode, and the password entry was left with Esc
  kRunDone,          // batch mode, and the one run is over
};

struct BatchStepResult {
  BatchStepEnd End = BatchStepEnd::kInteractive;
  RunOutcome Outcome = RunOutcome::kCompleted;  // of the run, for kRunDone
};

// The exit code of a batch run: 0 completed, 6 refused or not started, 7 aborted with
// Esc, 8 wrong password, 9 altered container.
int BatchExitCode(RunOutcome outcome);

// The line written after the screen is shut down when batch mode got no password; the
// program then ends with exit code 5.
inline constexpr const char* kMissingPasswordLine = "missing password - program aborted.";

}  // namespace wex
