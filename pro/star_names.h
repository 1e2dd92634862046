#pragma once
// The "*" shorthand of the command line: a container or decoded name whose name part is
// exactly "*" is derived from the name before it in the chain original -> container ->
// decoded. The pattern keeps its own directory part and its extension. For sealed
// containers the name is the previous one's whole file name with its last extension
// replaced ("photos-2026.tar.gz" and "*.wex" give "photos-2026.tar.wex"); for Wexil 2.1
// containers it is the previous one's name part of at most 8 characters and the pattern's
// extension of at most 4, the rule of the name such a container stores.
#include <cstddef>
#include <optional>

#include "engine/job_settings.h"

namespace wex {

// A derived name that would be longer than a name may be: it is not derived.
struct DerivedNameTooLong {
  char Option = 0;  // 'y' or 'e'
  std::size_t Length = 0;
};

std::optional<DerivedNameTooLong> DeriveStarNames(JobSettings& settings);

}  // namespace wex
