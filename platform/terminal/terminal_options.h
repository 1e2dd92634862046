#pragma once
// What a program asks of its terminal beyond the common behaviour.
namespace wex {

// Ctrl+C leaves a program with this code while its screen does not fit the terminal.
inline constexpr int kExitCtrlC = 130;

struct TerminalOptions {
  // Alt+X, the program's own Exit key, also leaves it (with 0) while the screen does not
  // fit the terminal.
  bool AltXLeavesWhenTooSmall = false;
};

}  // namespace wex
