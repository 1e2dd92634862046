#pragma once
// A sealed container that came from outside, opened under the fuzzing password. Returns what
// went wrong: a key derived for parameters that are refused, bytes given out for a container
// whose header did not check, a part of a chunk given out, an intact container whose size is
// not that of its bytes, a stored name longer than the format holds, or an intact container
// that does not seal again into one that opens to the same name and bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

inline constexpr const char* kSealedFuzzPassword = "fuzz";

std::vector<std::string> CheckSealedReader(std::span<const uint8_t> input);

}  // namespace wex::fuzz
