#pragma once
// The texts of --help and --version: today's program, its options and exit codes, its
// version and the container versions it writes and reads.
#include <string_view>

#include "platform/console/console_writer.h"

namespace wex {

// The usage of every option, with `programName` in its usage lines.
void WriteHelp(ConsoleWriter& console, std::string_view programName);

// The program's name and version, then the container versions.
void WriteVersion(ConsoleWriter& console, std::string_view programName);

}  // namespace wex
