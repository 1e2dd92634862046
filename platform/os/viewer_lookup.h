#pragma once
// The file viewer to start. A viewer named with a "/" is that path; one named without a
// "/" is looked up along PATH only, never in the current directory, so that a program
// planted there (a "QUIXVU.COM" in an unpacked directory) is never run. The default viewer
// is the program named by PAGER, else less. Names are code page 437.
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/process.h"

namespace wex {

// The viewer's name that the programs start with: wexpro's ViewerName before any
// -v, and the text edition's fixed viewer.
inline constexpr std::string_view kDefaultViewerName = "QUIXVU.COM";

struct ViewerCommand {
  std::string Shown;    // the name for a message: the viewer, PAGER's program, or "less"
  std::string Program;  // the path to start; empty when no such program was found
  std::vector<std::string> Arguments;  // PAGER's further words, before the file's name
};

// The viewer named `viewerName`.
ViewerCommand FindViewer(std::string_view viewerName);

// The default viewer: PAGER's first word along PATH, its further words (split on blanks;
// no shell ever sees them) leading the arguments; else less.
ViewerCommand DefaultViewer();

// Starts the viewer with its arguments and then `file`, as RunProgram does.
ProgramResult RunViewer(const ViewerCommand& viewer, std::string_view file);

}  // namespace wex
