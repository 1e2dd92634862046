// wexpro, the full-screen edition.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/coprocessor.h"
#include "engine/job_settings.h"
#include "platform/console/console_writer.h"
#include "platform/os/process.h"
#include "platform/os/program_start.h"
#include "platform/os/standard_streams.h"
#include "platform/terminal/runtime_exit.h"
#include "platform/text/cp437.h"
#include "pro/headless/headless_batch.h"
#include "pro/shell/encoder_session.h"
#include "pro/wexpro_entry.h"

namespace {

// An unset variable gives nullopt and a variable set to nothing gives an empty string, so the
// caller can tell the two apart.
std::optional<std::string> LookUpEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  wex::StartProgram();
  wex::JobSettings settings;
  // A program can be started with no arguments at all, not even its own name; the path is then
  // empty.
  const std::string programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  const std::string programName = wex::Cp437ToUtf8(wex::ProgramName(programPath.c_str()));
  // Set before WexproEntry starts, so the name is in place when a run ends through
  // RuntimeErrorExit.
  wex::SetRuntimeErrorProgram(programName);
  wex::ConsoleWriter output;
  wex::ConsoleWriter errors(wex::ConsoleStream::kError, programName + ": ");
  // Both streams must be terminals: redirecting just one, as in "-y- >docs.wex", makes this false.
  const wex::EntryConsole console{
      output, errors, wex::StandardInputIsTerminal() && wex::StandardOutputIsTerminal()};
  return wex::WexproEntry(argc, argv, LookUpEnvironment, wex::DetectCoprocessor, console,
                          settings, [&](wex::JobSettings& parsed, const wex::StartOptions& options) {
                            // The headless run gets only `errors`, which leaves standard output
                            // free for the decoded or encoded bytes.
                            if (options.Headless)
                              return wex::RunHeadlessBatch(parsed, options.Force, errors,
                                                           wex::AskPasswordOnTerminal);
                            return wex::RunEncoderProgram(parsed, output, errors, programPath);
                          });
}
