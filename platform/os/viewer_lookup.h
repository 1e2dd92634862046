#pragma once
// The file viewer to start: the one named, or by default QUIXVU.COM in the current
// directory when there is one, else the program named by PAGER, else less. The default's
// fallbacks are looked up along PATH; a named viewer is a path (a name without "/" is in
// the current directory), as it always was. Names are code page 437.
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/process.h"

namespace wex {

inline constexpr std::string_view kDefaultViewerName = "QUIXVU.COM";

struct ViewerCommand {
  std::string Shown;    // the name for a message: the viewer, PAGER's program, or "less"
  std::string Program;  // the path to start; empty when no such program was found
  std::vector<std::string> Arguments;  // PAGER's further words, before the file's name
};

// The viewer for `viewerName`; the default name brings in the fallbacks.
ViewerCommand FindViewer(std::string_view viewerName);

// Starts the viewer with its arguments and then `file`, as RunProgram does.
ProgramResult RunViewer(const ViewerCommand& viewer, std::string_view file);

}  // namespace wex
