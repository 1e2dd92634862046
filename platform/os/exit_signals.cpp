/*
 * One handler removes the pending files, runs the restore hook and ends the process before the
 * interrupted code can resume.
 */
#include "platform/os/exit_signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/os/pending_removal.h"

namespace wex {

namespace {

constexpr int kExitSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGABRT, SIGALRM, SIGUSR1,
                                SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
volatile SignalRestoreHook gRestore = nullptr;
bool gInstalled = false;

// _exit skips atexit handlers and stdio flushing, which are unsafe here; SIGINT, 2, gives 130.
void OnExitSignal(int sig) {
  RemovePendingFiles();
  // Read once, so the pointer tested is the one called.
  if (const SignalRestoreHook restore = gRestore) restore();
  if (sig == SIGABRT) {
    ::signal(SIGABRT, SIG_DFL);
    ::raise(SIGABRT);
    // SIGABRT stays blocked until this return; then the raised one ends the process.
    return;
  }
  ::_exit(128 + sig);
}

}  // namespace

void InstallExitSignalHandlers() {
  if (gInstalled) return;
  gInstalled = true;
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  // One ending at a time: the others wait while a handler runs.
  for (const int sig : kExitSignals) sigaddset(&sa.sa_mask, sig);
  sa.sa_handler = OnExitSignal;
  for (const int sig : kExitSignals) ::sigaction(sig, &sa, nullptr);
}

void SetSignalRestore(SignalRestoreHook hook) { gRestore = hook; }

}  // namespace wex
