#pragma once
// The exit codes of wexpro.

namespace wex {

enum ExitCode : int {
  kExitOk = 0,               // interactive use ended, or a batch run finished
  kExitUsage = 1,            // the usage text was shown
  kExitUnknownOption = 2,    // "-" or "/" followed by a letter that is no option
  kExitInvalidOption = 3,    // a parameter without "-" or "/"
  kExitTooManyCommands = 4,  // more than one -c / -d
  kExitMissingPassword = 5,  // batch mode, password entry left with ESC
  kExitNotStarted = 6,       // a batch run refused or not started, its erase refused, or no
                             // terminal to work in
  kExitAborted = 7,          // a batch run aborted with ESC
  kExitWrongPassword = 8,    // a batch decode found the password wrong
  kExitAltered = 9,          // a batch decode found the container altered
  kExitNoCoprocessor = 255,
};

}  // namespace wex
