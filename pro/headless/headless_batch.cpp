#include "pro/headless/headless_batch.h"

#include <memory>

#include "engine/cipher_state.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/os_file_system.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_counters.h"
#include "engine/secure_wipe.h"
#include "erase/erase_file.h"
#include "platform/console/console_writer.h"
#include "platform/terminal/terminal_prompt.h"
#include "pro/batch_exit_code.h"
#include "pro/headless/headless_run_shell.h"
#include "pro/headless/pipe_file_system.h"
#include "pro/password_text.h"
#include "pro/standard_streams_named.h"

namespace wex {

namespace {

// The bytes kept of a line typed at the password prompt: more than the UTF-8 of the longest
// password can take, so that a longer one is refused as too long, never cut.
constexpr std::size_t kTypedPasswordLimit = 4 * kMaxTextLength + 4;

// The bytes are overwritten before the clear, because clearing only resets the length and would
// leave the text in memory.
void Wipe(std::string& text) {
  SecureFill(text.data(), text.size(), 0);
  text.clear();
}

// Everything a run works with, once for the program.
struct HeadlessRun {
  HeadlessRun(JobSettings& settings, CipherState<Extended>& cipher, ConsoleWriter& errors,
              bool force)
      : shell(errors, force),
        eraser(settings, *writeBuffer, counters, shell, files),
        context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser} {}

  // Declaration order is construction order, and the eraser and the context are built from members
  // above them, so these must stay first. The buffers live on the heap, which keeps them out of
  // the caller's stack frame.
  std::unique_ptr<FileBuffer> readBuffer = std::make_unique<FileBuffer>();
  std::unique_ptr<FileBuffer> writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  OsFileSystem osFiles;
  PipeFileSystem files{osFiles};
  HeadlessRunShell shell;
  FileEraser eraser;
  RunContext context;
};

}  // namespace

std::optional<std::string> AskPasswordOnTerminal(bool confirm) {
  TerminalPrompt terminal;
  if (!terminal.Open()) return std::nullopt;
  for (;;) {
    std::string first;
    std::string second;
    if (!terminal.ReadHidden("Enter password : ", first, kTypedPasswordLimit) || first.empty()) {
      Wipe(first);
      return std::nullopt;
    }
    if (!confirm) return first;
    const bool gotSecond = terminal.ReadHidden("Re-enter password : ", second, kTypedPasswordLimit);
    const bool same = gotSecond && first == second;
    Wipe(second);
    if (same) return first;
    Wipe(first);
    if (!gotSecond) return std::nullopt;
    terminal.WriteLine("Inputs not identical !!");
  }
}

int RunHeadlessBatch(JobSettings& settings, bool force, ConsoleWriter& errors,
                     const PasswordQuestion& ask) {
  // An erase of something that came through "-" could destroy the only copy of what went
  // into a pipe. The names typed are the only streams a run uses: a stored name is a file.
  if (settings.EraseSource && RunUsesStandardStream(settings)) {
    errors.WriteLine("the erase options (-x, -x0, -xs) cannot be used with \"-\"");
    return kExitNotStarted;
  }
  if (settings.Password.empty()) {
    std::optional<std::string> asked;
    if (ask) asked = ask(settings.Command == kCommandEncode);
    if (!asked || asked->empty()) {
      errors.WriteLine("missing password - program aborted.");
      return kExitMissingPassword;
    }
    const PasswordFault fault = TakePassword(*asked, settings.Password);
    Wipe(*asked);
    if (fault != PasswordFault::kNone) {
      errors.WriteLine("cannot use the password typed: " + PasswordFaultReason(fault));
      return kExitMissingPassword;
    }
  }
  CipherState<Extended> cipher;
  if (SetupKey(cipher, settings.Password) != KeySetupResult::kKeySet) {
    errors.WriteLine("This password cannot be used, please choose another one.");
    return kExitMissingPassword;
  }
  settings.PasswordSet = true;

  HeadlessRun run(settings, cipher, errors, force);
  const RunOutcome outcome = settings.Command == kCommandEncode ? EncodeFile(run.context)
                                                                : DecodeFile(run.context);
  return BatchExitCode(outcome);
}

}  // namespace wex
