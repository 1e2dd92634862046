#pragma once
// One batch run of wexpro without any screen: no terminal set-up and no windows. The run
// itself is the windowed batch's (the same encode and decode runs, the same erase); its
// boxes become lines on the standard error, its questions are answered by
// HeadlessRunShell, and "-" names standard input or output.
#include <functional>
#include <optional>
#include <string>

#include "engine/job_settings.h"

namespace wex {

class ConsoleWriter;

// Asks for a password where no window can: `confirm` asks twice (an encode). None when it
// cannot be asked or the entry was given up. UTF-8 as typed.
using PasswordQuestion = std::function<std::optional<std::string>(bool confirm)>;

// The password asked on the controlling terminal with the echo off, as "Enter password :"
// and "Re-enter password :" (again after "Inputs not identical !!"); none without a
// controlling terminal, or when an entry is empty or ends the input.
std::optional<std::string> AskPasswordOnTerminal(bool confirm);

// The batch run of `settings` (Command 1 or 2). Without a password, `ask` is asked; when
// it gives none, "missing password - program aborted." and exit code 5, and when its
// answer cannot be taken exactly (see TakePassword) a line that says why and exit code 5.
// The erase options are refused for a run that reads or writes "-". Returns the batch
// exit code.
int RunHeadlessBatch(JobSettings& settings, bool force, ConsoleWriter& errors,
                     const PasswordQuestion& ask);

}  // namespace wex
