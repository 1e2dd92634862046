#pragma once
// MainScreen: the current settings, the warning and the menu, drawn anew after every entry;
// the menu key 1 to 5 starts the entry's screen, 0 returns.
#include "lite/lite_session.h"

namespace wex {

// Draws the main screen and returns the prompt row (the row the cursor stands on after it:
// 24 when no name wrapped).
int DrawMainScreen(LiteSession& session);

// Shows the prompt on `promptRow` until a key 0 to 5 is read; returns it as a number. Other
// keys, and keys that deliver no character, are dropped without a trace.
int ReadMenuChoice(Crt& crt, int promptRow);

// The main loop; returns when the user chooses 0.
void MainScreen(LiteSession& session, LiteRuns& runs);

}  // namespace wex
