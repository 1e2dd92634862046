#pragma once
// The signals that end the program: SIGINT, SIGTERM, SIGHUP and SIGQUIT, and every other
// signal whose default is to end a program from outside it (SIGALRM, SIGUSR1, SIGUSR2,
// SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT), each remove the files a run has
// not finished (pending_removal.h), give the terminal back through the hook the terminal
// backend installs, and end the program with 128 + the signal. SIGABRT does the same and
// then keeps its own ending (a core dump, the parent sees the signal). SIGPIPE and SIGXFSZ
// are ignored from the program's start (program_start.h); SIGKILL cannot be caught, which
// is why a run's output has no name until it is complete, where the file system allows.
namespace wex {

// Installs the handlers once; later calls do nothing.
void InstallExitSignalHandlers();

// An async-signal-safe way back to the terminal's normal state, run by the handlers after
// the pending files are removed (nullptr: none).
using SignalRestoreHook = void (*)();
void SetSignalRestore(SignalRestoreHook hook);

}  // namespace wex
