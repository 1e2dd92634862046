#pragma once
// The decode run on a sealed container, once its first byte has told it. The header is
// checked before anything else: its magic (the user may go on after the warning), its
// parameters (a key of an unknown kind or a cost out of range is refused before anything is
// allocated), then its tag under the key derived from the password (a wrong password and an
// altered header are one finding). Nothing is created before the stored name has opened;
// every chunk is authenticated before its bytes are written, and the output takes its name
// only after the final chunk with the end of the file right behind it. An altered container
// leaves no output: unauthenticated bytes are never kept.
#include "engine/runs/byte_reader.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_outcome.h"

namespace wex {

// `reader` has given the container's first byte.
RunOutcome DecodeSealedFile(RunContext& context, ByteReader& reader);

}  // namespace wex
