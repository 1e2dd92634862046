#pragma once
// ViewScreen: asks for a file name (with the shortcuts 1, 2, 3 for the three names of
// JobSettings and /1, /2, /3 for those digits), and shows the file with the external viewer:
// "QUIXVU.COM" along PATH (never from the current directory), else the program named by
// PAGER, else less.
#include <string>
#include <string_view>

#include "engine/job_settings.h"
#include "lite/lite_session.h"

namespace wex {

inline constexpr std::string_view kViewerProgram = "QUIXVU.COM";

// The shortcuts applied one after the other, each to the result of the one before.
std::string ApplyViewShortcuts(std::string entry, const JobSettings& settings);

void ViewScreen(LiteSession& session);

}  // namespace wex
