#pragma once
// DecodeOutcome: how a decode run's body ended, 0 to 7: 4 when ESC was pressed, plus 2 when
// the password was wrong, plus 1 when the checksum was wrong. It chooses the closing box
// and what becomes of the output file, in this order of precedence.
#include "engine/runs/run_outcome.h"

namespace wex {

constexpr int FormDecodeOutcome(bool aborted, bool passwordWrong, bool checksumWrong) {
  return (aborted ? 4 : 0) + (passwordWrong ? 2 : 0) + (checksumWrong ? 1 : 0);
}

constexpr bool IsAbortedOutcome(int decodeOutcome) { return decodeOutcome >= 4; }
constexpr bool IsWrongPasswordOutcome(int decodeOutcome) {
  return decodeOutcome == 2 || decodeOutcome == 3;
}
constexpr bool IsAlteredOutcome(int decodeOutcome) { return decodeOutcome == 1; }

constexpr RunOutcome RunOutcomeOf(int decodeOutcome) {
  if (IsAbortedOutcome(decodeOutcome)) return RunOutcome::kAborted;
  if (IsWrongPasswordOutcome(decodeOutcome)) return RunOutcome::kWrongPassword;
  if (IsAlteredOutcome(decodeOutcome)) return RunOutcome::kAltered;
  return RunOutcome::kCompleted;
}

}  // namespace wex
