#pragma once
// EncodeFile: the original file named in the settings becomes a container under the key
// that the password set up. Opens both files (asking before an existing container is
// replaced), writes the plain header and the check bytes, enciphers the body through the
// two block buffers while the bar grows and ESC can stop it, appends the checksum, and
// then erases the original when asked, or, after ESC, deletes the unfinished container.
#include "engine/runs/run_context.h"
#include "engine/runs/run_outcome.h"

namespace wex {

RunOutcome EncodeFile(RunContext& context);

}  // namespace wex
