#pragma once
// The key of a sealed container, derived while the shell shows that it works. The key's
// memory makes the derivation take a noticeable time; a key pressed meanwhile is looked at
// once it is done: ESC or Ctrl+C then stops the run as during its body.
#include "engine/runs/run_context.h"
#include "engine/sealed/sealed_format.h"
#include "engine/sealed/sealed_keys.h"

namespace wex {

// True with the keys derived; false after the shell's message when the key's memory could
// not be had.
bool DeriveKeysShown(RunContext& context, const Salt& salt, SealedKeyCost cost,
                     SealedKeys& keys);

}  // namespace wex
