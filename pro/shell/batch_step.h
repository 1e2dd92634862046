#pragma once
// The batch step that ends the application's construction, and how the program ends after
// it in batch mode.
#include "engine/runs/run_outcome.h"
#include "pro/batch_exit_code.h"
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

// The line written after the screen is shut down when batch mode got no password; the
// program then ends with exit code 5.
inline constexpr const char* kMissingPasswordLine = "missing password - program aborted.";

}  // namespace wex
