#pragma once
// "-" typed as a name on the command line: standard input where a run reads, standard
// output where it writes. Only a name the user typed is a stream: a name that a container
// stores is always a file.
#include <string_view>

#include "engine/job_settings.h"

namespace wex {

inline constexpr std::string_view kStandardStreamName = "-";

// True when the batch run of `settings` reads or writes a standard stream: the original or
// the container of an encode, the container or the decoded file of a decode.
bool RunUsesStandardStream(const JobSettings& settings);

}  // namespace wex
