#pragma once
// The text edition's decode run on a sealed container, once its first byte has told it. The
// header's magic draws the same warning as for any file; a key of an unknown kind or a cost
// out of range is refused before anything is allocated; a wrong password and an altered
// header are one finding. Nothing is created before the stored name has opened, and an
// altered container leaves no output: unauthenticated bytes are never kept.
#include <optional>
#include <string_view>

#include "lite/buffered_file.h"
#include "lite/lite_session.h"

namespace wex {

// `reader` has given the container's first byte. Returns the result code of the run's
// report, or nullopt when the run ended early (`failure` then holds what to report, empty
// after an abort at the warning). Closes `container` in every case.
std::optional<int> DecodeSealedContainer(LiteSession& session, ReadableFile& container,
                                         BufferedReader& reader, std::string& failure);

}  // namespace wex
