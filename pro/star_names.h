#pragma once
// The "*" shorthand of the command line: a container or decoded name whose name part is
// exactly "*" takes the name part of the name before it in the chain original -> container
// -> decoded, keeps its own extension and loses its directory.
#include "engine/job_settings.h"

namespace wex {

void DeriveStarNames(JobSettings& settings);

}  // namespace wex
