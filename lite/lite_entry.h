#pragma once
// The text edition's program run, apart from the making of the terminal: the start-up
// check, the main screen and the end screen.
#include "engine/coprocessor.h"
#include "lite/edition.h"
#include "lite/lite_runs.h"
#include "lite/lite_session.h"
#include "lite/main_screen.h"
#include "platform/console/console_writer.h"

namespace wex {

inline constexpr int kLiteExitOk = 0;
inline constexpr int kLiteExitNoCoprocessor = 255;

// The co-processor check of an edition that needs one: without it, "Numeric co-processor
// required" on the console and the exit code 255. kLiteExitOk otherwise.
int LiteStartCheck(const Edition& edition, CoprocessorDetector detect, ConsoleWriter& console);

// Background black, foreground light grey, the screen cleared and shown.
void ShowEndScreen(Crt& crt);

// The main screen until the user quits, then the end screen. Returns the exit code.
inline int RunLiteEdition(LiteSession& session, LiteRuns& runs) {
  MainScreen(session, runs);
  ShowEndScreen(session.crt);
  return kLiteExitOk;
}

// The same with the build's edition and a session of its own.
template <class R>
int RunLiteEdition(Crt& crt, LiteSystem& system) {
  LiteSession session(kLiteEdition<R>, crt, system);
  LiteRunsOf<R> runs(session);
  return RunLiteEdition(session, runs);
}

}  // namespace wex
