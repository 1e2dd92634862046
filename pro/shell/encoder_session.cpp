/*
 * Runs the application between taking the terminal and giving it back. RunEncoderProgram creates
 * the screen, terminal and keyboard. RunEncoderSession builds the application on them, lets the
 * batch step decide whether the event loop follows, and returns an exit code with an optional
 * line. That line is written only after the terminal is released, so it does not vanish with the
 * screen.
 */
#include "pro/shell/encoder_session.h"

#include <memory>

#include "engine/cipher_state.h"
#include "engine/real/extended.h"
#include "platform/console/console_writer.h"
#include "platform/os/process.h"
#include "platform/terminal/terminal_factory.h"
#include "platform/text/cp437.h"
#include "pro/shell/encoder_app.h"
#include "pro/shell/viewer_and_help.h"

namespace wex {

namespace {
constexpr uint8_t kConsoleAttr = 0x07;
}  // namespace

void ClearToConsole(VideoBuffer& screen, Backend& terminal) {
  screen.Fill(Cell{' ', kConsoleAttr});
  screen.cursor() = Cursor{0, 0, true, false};
  // Until this flush the blank screen exists only in the buffer.
  terminal.Flush();
}

SessionEnd RunEncoderSession(VideoBuffer& screen, Keyboard& keyboard, JobSettings& settings,
                             std::vector<std::string> helpFiles) {
  // Declared outside the block because the application keeps a reference to it and must be
  // destroyed first.
  CipherState<Extended> cipher;
  SessionEnd end;
  {
    TEncoderApp app(screen, keyboard, settings, cipher, std::move(helpFiles));
    const BatchStepResult batch = app.BatchStep();
    switch (batch.End) {
      // Leaves end at its defaults: exit code 0 and no line.
      case BatchStepEnd::kInteractive:
        app.Run();
        break;
      case BatchStepEnd::kMissingPassword:
        end = SessionEnd{kExitMissingPassword, std::string(kMissingPasswordLine)};
        break;
      case BatchStepEnd::kRunDone:
        // The empty string is not the same as no line: it makes RunEncoderProgram write one empty
        // line to the console.
        end = SessionEnd{BatchExitCode(batch.Outcome), std::string()};
        break;
    }
    ClearToConsole(screen, keyboard.backend());
  }
  return end;
}

int RunEncoderProgram(JobSettings& settings, ConsoleWriter& console, ConsoleWriter& errors,
                      const std::string& programPath) {
  VideoBuffer screen;
  std::string error;
  // Alt+X, the Exit key, leaves even while the terminal is too small for the screen.
  std::unique_ptr<Backend> terminal =
      MakeTerminalBackend(screen, error, TerminalOptions{.AltXLeavesWhenTooSmall = true});
  if (!terminal) {
    errors.WriteLine(Utf8ToCp437(error));
    // Without a terminal there is no window to work in: the program could not start.
    return kExitNotStarted;
  }
  Keyboard keyboard(*terminal);
  const SessionEnd end =
      RunEncoderSession(screen, keyboard, settings, HelpFileCandidates(OwnProgramFile(programPath.c_str())));
  // The keyboard was built on this terminal, so it must not be used after this point.
  terminal.reset();
  if (end.Line) (end.Line->empty() ? console : errors).WriteLine(*end.Line);
  return end.ExitCode;
}

}  // namespace wex
