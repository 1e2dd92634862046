/*
 * Recognises the two information options and prints their text. LiteRequestOf turns the arguments
 * into a request, and WriteLiteInformation writes the matching text through the caller's
 * ConsoleWriter. Neither keeps state, so the text depends only on the request and the program name
 * passed in.
 */
#include "lite/lite_information.h"

#include <array>
#include <string>

#include "program_version.h"

namespace wex {
namespace {

constexpr std::array<std::string_view, 12> kHelpLines = {
    "The text edition of Wexil!: a menu on the terminal (the keys 0 to 5) that",
    "encodes a file under a password into a container and decodes it again; the",
    "password is asked at every run. Every other argument is ignored.",
    "",
    "  --help     this text",
    "  --version  the version and the container versions",
    "",
    "Exit status: 0 ended with the menu's quit, or after --help or --version;",
    "1 no terminal to show the screen on; 129 to 143 ended by the signal 1 to 15",
    "(128 + signal); 255 no numeric co-processor (wexlite87).",
    "",
    "The manual page wexlite(1) says more.",
};

}  // namespace

LiteRequest LiteRequestOf(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    // Building a string_view from a null pointer is undefined behaviour, so null entries are
    // passed over first.
    if (argv[i] == nullptr) continue;
    const std::string_view argument = argv[i];
    // The whole argument must match: --help=x is ignored, and --version --help returns kVersion at
    // the first.
    if (argument == "--help") return LiteRequest::kHelp;
    if (argument == "--version") return LiteRequest::kVersion;
  }
  return LiteRequest::kRun;
}

void WriteLiteInformation(LiteRequest request, ConsoleWriter& console,
                          std::string_view programName) {
  const std::string name(programName);
  if (request == LiteRequest::kVersion) {
    console.WriteLine(name + " (Wexil!) " + std::string(kProgramVersion));
    console.WriteLine("containers: writes 3.0 (sealed) or 2.1, as asked at each encode; reads both");
    return;
  }
  // Reached for every request but kVersion.
  console.WriteLine("Usage: " + name + " [--help | --version]");
  for (const std::string_view line : kHelpLines) console.WriteLine(line);
}

}  // namespace wex
