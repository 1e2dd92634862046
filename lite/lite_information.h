#pragma once
// The text edition's only command-line options: --help and --version print a short text
// and end the program before it starts; every other argument is ignored.
#include <string_view>

#include "platform/console/console_writer.h"

namespace wex {

enum class LiteRequest {
  kRun,      // start the program
  kHelp,     // --help
  kVersion,  // --version
};

// The first of --help and --version among the arguments after the program's name.
LiteRequest LiteRequestOf(int argc, const char* const* argv);

// The text of --help or --version, for the program named `programName`.
void WriteLiteInformation(LiteRequest request, ConsoleWriter& console,
                          std::string_view programName);

}  // namespace wex
