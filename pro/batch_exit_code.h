#pragma once
// The exit code of a batch run, windowed or without a screen.
#include "engine/runs/run_outcome.h"
#include "pro/exit_codes.h"

namespace wex {

// 0 completed, 6 refused or not started, 7 aborted with Esc, 8 wrong password, 9 altered
// container.
int BatchExitCode(RunOutcome outcome);

}  // namespace wex
