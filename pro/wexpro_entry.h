#pragma once
// The entry of wexpro: the start-up check, the banner, the command line and the "*" names.
#include <functional>
#include <optional>
#include <string>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "platform/console/console_writer.h"

namespace wex {

// The value of an environment variable in UTF-8, none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// Runs the start of the program on its UTF-8 arguments and returns the exit code. Fills
// `settings` from the command line; -p passwords are wiped from argv once it is parsed.
int WexproEntry(int argc, char** argv, const EnvironmentLookup& environment,
                CoprocessorDetector detectCoprocessor, ConsoleWriter& console,
                JobSettings& settings);

}  // namespace wex
