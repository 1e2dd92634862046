#pragma once
// The program of one build of the text edition on the real terminal and the real system:
// the start-up check, the one screen buffer, the terminal backend, the keyboard and the
// Crt, then the main screen and the end screen. Of the command line only the program's own
// name (it begins every error line, which goes to the standard error), --help and
// --version are used.
#include <memory>
#include <string>

#include "engine/coprocessor.h"
#include "lite/lite_entry.h"
#include "lite/lite_information.h"
#include "lite/os_lite_system.h"
#include "platform/console/console_writer.h"
#include "platform/input/keyboard.h"
#include "platform/os/process.h"
#include "platform/screen/crt.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/terminal_factory.h"
#include "platform/text/cp437.h"

namespace wex {

// Exit code when there is no terminal to show the screen on.
inline constexpr int kLiteExitNoTerminal = 1;

template <class R>
int LiteProgram(int argc, char** argv) {
  const std::string programName = ProgramName(argc > 0 ? argv[0] : nullptr);  // code page 437
  if (const LiteRequest request = LiteRequestOf(argc, argv); request != LiteRequest::kRun) {
    ConsoleWriter output;
    WriteLiteInformation(request, output, programName);
    return kLiteExitOk;
  }
  ConsoleWriter console(ConsoleStream::kError, Cp437ToUtf8(programName) + ": ");
  if (const int code = LiteStartCheck(kLiteEdition<R>, DetectCoprocessor, console); code != kLiteExitOk)
    return code;
  VideoBuffer screen;
  std::string error;
  // The backend gives the terminal back when it goes, and on signals and error exits.
  const std::unique_ptr<Backend> backend = MakeTerminalBackend(screen, error);
  if (!backend) {
    console.WriteLine(error);
    return kLiteExitNoTerminal;
  }
  Keyboard keyboard(*backend);
  Crt crt(screen, keyboard, *backend);
  OsLiteSystem system;
  return RunLiteEdition<R>(crt, system);
}

}  // namespace wex
