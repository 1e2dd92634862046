#pragma once
// The entry of wexpro: the start-up check, the command line, the banner, the "*" names and
// a password from a descriptor or a file, then the hand-over to the application.
#include <functional>
#include <optional>
#include <string>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "platform/console/console_writer.h"

namespace wex {

// The value of an environment variable in UTF-8, none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// How the application is to run, beyond JobSettings.
struct StartOptions {
  bool Force = false;     // --force: the questions of a run without a screen answered OK
  bool Headless = false;  // a batch run while standard input or output is not a terminal
};

// Runs the application on the parsed settings and returns the program's exit code.
using ApplicationRunner = std::function<int(JobSettings& settings, const StartOptions& options)>;

// What the entry writes to and looks at: standard output, the error lines (each after the
// program's name), and whether standard input and output are both terminals.
struct EntryConsole {
  ConsoleWriter& Output;
  ConsoleWriter& Errors;
  bool TerminalAttached = true;
};

// Runs the start of the program on its UTF-8 arguments and returns the exit code. Fills
// `settings` from the command line; -p passwords are wiped from argv once it is parsed.
// When the command line lets the program go on, `runApplication` takes over (without one
// the program ends there with exit code 0). A batch run without a terminal gets no banner
// (unless the usage text is shown), so that its standard output carries nothing but what
// the run writes there; neither do --help and --version.
int WexproEntry(int argc, char** argv, const EnvironmentLookup& environment,
                CoprocessorDetector detectCoprocessor, const EntryConsole& console,
                JobSettings& settings, const ApplicationRunner& runApplication = {});

}  // namespace wex
