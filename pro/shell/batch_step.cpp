#include "pro/shell/batch_step.h"

#include "pro/shell/encoder_app.h"

namespace wex {

BatchStepResult TEncoderApp::BatchStep() {
  if (!settings_.Password.empty()) AcceptPassword(settings_.Password, settings_, cipher_);
  if (settings_.Command == kCommandNone) return {BatchStepEnd::kInteractive};
  // An empty first entry, different entries or an unusable password lead to the next round.
  while (!settings_.PasswordSet)
    if (AskPassword() == kKeyEsc) return {BatchStepEnd::kMissingPassword};
  const RunOutcome outcome = settings_.Command == kCommandEncode ? Encrypt() : Decrypt();
  return {BatchStepEnd::kRunDone, outcome};
}

}  // namespace wex
