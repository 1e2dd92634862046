#pragma once
// For a SIGTSTP handler that gives the terminal back first: the stop itself, as the
// default action would make it, and the way on after SIGCONT. Async-signal-safe.
namespace wex {

// Stops the program now, with SIGTSTP at its default for the moment; returns once SIGCONT
// lets it go on, with the handler that was installed installed again.
void StopHereUntilContinued();

}  // namespace wex
