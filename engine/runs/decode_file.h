#pragma once
// DecodeFile: a container back into the original bytes. Checks the environment byte and
// the magic (the user may go on after a warning), chooses the output file (by default the
// stored name in the container's directory), tells a wrong password by the check bytes
// before any output exists, decodes the body while the bar grows and ESC can stop it,
// verifies the checksum, and then keeps, deletes or offers to delete the output. After a
// completed run the container is erased when asked.
#include "engine/runs/run_context.h"
#include "engine/runs/run_outcome.h"

namespace wex {

RunOutcome DecodeFile(RunContext& context);

}  // namespace wex
