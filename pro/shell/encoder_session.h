#pragma once
// One run of wexpro's application from its construction to the shut-down of its screen.
#include <optional>
#include <string>
#include <vector>

#include "engine/job_settings.h"
#include "platform/input/keyboard.h"
#include "platform/screen/video_buffer.h"

namespace wex {

class ConsoleWriter;

struct SessionEnd {
  int ExitCode = 0;
  // A line once the terminal is back (none: nothing is written): an empty one for the
  // console, any other is an error line.
  std::optional<std::string> Line;
};

// Constructs the application on the screen and keyboard, runs the batch step and, in
// interactive use, the event loop until Exit; then clears the screen to light grey on
// black and destroys the application.
SessionEnd RunEncoderSession(VideoBuffer& screen, Keyboard& keyboard, JobSettings& settings,
                             std::vector<std::string> helpFiles);

// The whole screen blank in light grey on black, the cursor at the top left, shown now.
void ClearToConsole(VideoBuffer& screen, Backend& terminal);

// The application on the real terminal, for the program started as `programPath`: the
// session, then the terminal handed back and the session's line written (an error line to
// `errors`, an empty one to `console`). Without a usable terminal an error line says why.
int RunEncoderProgram(JobSettings& settings, ConsoleWriter& console, ConsoleWriter& errors,
                      const std::string& programPath);

}  // namespace wex
