#pragma once
// The signals that end the program: SIGINT, SIGTERM, SIGHUP and SIGQUIT each remove the
// files a run has not finished (pending_removal.h), give the terminal back through the
// hook the terminal backend installs, and end the program with 128 + the signal. SIGABRT
// does the same and then keeps its own ending (a core dump, the parent sees the signal).
namespace wex {

// Installs the handlers once; later calls do nothing.
void InstallExitSignalHandlers();

// An async-signal-safe way back to the terminal's normal state, run by the handlers after
// the pending files are removed (nullptr: none).
using SignalRestoreHook = void (*)();
void SetSignalRestore(SignalRestoreHook hook);

}  // namespace wex
