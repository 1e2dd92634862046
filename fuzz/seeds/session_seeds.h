#pragma once
// The seed corpora of the session targets: the text edition's session, the batch without a
// screen and the windowed session.
#include <filesystem>

namespace wex::fuzz {

void LiteSessionSeeds(const std::filesystem::path& dir);
void HeadlessBatchSeeds(const std::filesystem::path& dir);
void WindowedSessionSeeds(const std::filesystem::path& dir);

}  // namespace wex::fuzz
