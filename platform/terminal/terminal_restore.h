#pragma once
// The way back from the terminal's program mode to the state the program found it in, for
// every way out of the program. The terminal backend installs the hook while it holds the
// terminal; code that ends the program early calls RestoreTerminal first, so that what it
// writes afterwards lands on a normal terminal.
namespace wex {

using TerminalRestoreHook = void (*)();

// Installs the hook (nullptr removes it).
void SetTerminalRestore(TerminalRestoreHook hook);

// Gives the terminal back now; does nothing when no backend holds it. Safe to call twice.
void RestoreTerminal();

}  // namespace wex
