/*
 * Holds one hook for the whole process; a later installation replaces the earlier one.
 */
#include "platform/terminal/terminal_restore.h"

namespace wex {

namespace {
TerminalRestoreHook gHook = nullptr;
}  // namespace

void SetTerminalRestore(TerminalRestoreHook hook) {
  gHook = hook;
}

void RestoreTerminal() {
  if (gHook) gHook();
}

}  // namespace wex
