/*
 * Wraps the key derivation in its progress window and turns its outcome into a result, a message
 * or an abort flag.
 */
#include "engine/runs/sealed_key_step.h"

#include <string>

#include "engine/runs/advance_progress.h"
#include "engine/runs/run_messages.h"

namespace wex {

bool DeriveKeysShown(RunContext& c, const Salt& salt, SealedKeyCost cost, SealedKeys& keys) {
  c.Shell.InsertProgressWindow(ProgressWindow::kKeyDerivation);
  const int error = keys.Derive(c.Settings.Password, salt, cost);
  // An abort still returns true, so the caller has to check Aborted too.
  if (error == 0 && c.Shell.KeyPressed() && IsAbortKey(c.Shell.ReadKey()))
    c.Settings.Aborted = true;
  c.Shell.DeleteProgressWindow(ProgressWindow::kKeyDerivation);
  if (error != 0) {
    c.Shell.MessageBox(std::string(kKeyMemoryText), kKeyMemoryOptions);
    return false;
  }
  return true;
}

}  // namespace wex
