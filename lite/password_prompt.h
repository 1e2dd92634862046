#pragma once
// PasswordPrompt: the password of a run, typed with an asterisk shown for each character;
// the key is set up from it in the build's arithmetic.
#include <string>

#include "engine/cipher_state.h"
#include "engine/key_setup.h"
#include "engine/secure_wipe.h"
#include "lite/lite_session.h"
#include "lite/run_report.h"

namespace wex {

// At (15, 12) the prompt in light red, then the masked entry in white. Ends with a line end.
std::string ReadPasswordEntry(Crt& crt);

// Overwrites the password text with blanks over its whole length.
void BlankPassword(std::string& password);

// How a run sets up the key from JobSettings::Password: SetupKey, or a stand-in of a test.
template <class R>
using KeySetupFunction = KeySetupResult (*)(CipherState<R>&, JobSettings&);
template <class R>
KeySetupResult StandardKeySetup(CipherState<R>& cipher, JobSettings& settings) {
  return SetupKey(cipher, settings);
}

// True when a password was entered and the key set up from it; false when the entry was
// left empty, or when the password cannot give a key (then a line says so and a key is
// awaited).
template <class R>
bool PasswordPrompt(LiteSession& session, CipherState<R>& cipher,
                    KeySetupFunction<R> setupKey = &StandardKeySetup<R>) {
  std::string entry = ReadPasswordEntry(session.crt);
  if (entry.empty()) return false;
  JobSettings& settings = session.settings;
  SecureFill(settings.Password.data(), settings.Password.size(), ' ');
  settings.Password.assign(entry);
  SecureFill(entry.data(), entry.size(), 0);
  if (setupKey(cipher, settings) == KeySetupResult::kPasswordUnusable) {
    ReportRunFailure(session.crt, kPasswordUnusable);
    return false;
  }
  return true;
}

}  // namespace wex
