/*
 * Maps the outcome of a batch run to the program's exit code; a refused run and a run whose file
 * was not erased share one.
 */
#include "pro/batch_exit_code.h"

namespace wex {

int BatchExitCode(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kCompleted:
      return kExitOk;
    case RunOutcome::kRefused:
      return kExitNotStarted;
    case RunOutcome::kAborted:
      return kExitAborted;
    case RunOutcome::kWrongPassword:
      return kExitWrongPassword;
    case RunOutcome::kAltered:
      return kExitAltered;
    case RunOutcome::kNotErased:
      return kExitNotStarted;
    case RunOutcome::kEraseFailed:
      return kExitOtherIoFailure;
  }
  // A value matching no case never counts as success.
  return kExitNotStarted;
}

}  // namespace wex
