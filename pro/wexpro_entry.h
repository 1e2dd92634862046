#pragma once
// The entry of wexpro: the start-up check, the banner, the command line and the "*" names,
// then the hand-over to the windowed application.
#include <functional>
#include <optional>
#include <string>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "platform/console/console_writer.h"

namespace wex {

// The value of an environment variable in UTF-8, none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// Runs the application on the parsed settings and returns the program's exit code.
using ApplicationRunner = std::function<int(JobSettings& settings)>;

// Runs the start of the program on its UTF-8 arguments and returns the exit code. Fills
// `settings` from the command line; -p passwords are wiped from argv once it is parsed.
// When the command line lets the program go on, `runApplication` takes over (without one
// the program ends there with exit code 0).
int WexproEntry(int argc, char** argv, const EnvironmentLookup& environment,
                CoprocessorDetector detectCoprocessor, ConsoleWriter& console,
                JobSettings& settings, const ApplicationRunner& runApplication = {});

}  // namespace wex
