#pragma once
// The exit code of a batch run, windowed or without a screen.
#include "engine/runs/run_outcome.h"
#include "platform/terminal/runtime_exit.h"
#include "pro/exit_codes.h"

namespace wex {

// 0 completed, 6 refused or not started, 7 aborted with Esc, 8 wrong password, 9 altered
// container, 102 a step of the erase failed.
int BatchExitCode(RunOutcome outcome);

}  // namespace wex
