/*
 * Reads a run's masked password at a fixed place on the screen, and blanks a password without
 * changing its length.
 */
#include "lite/password_prompt.h"

#include "lite/lite_colours.h"

namespace wex {

std::string ReadPasswordEntry(Crt& crt) {
  crt.GotoXY(15, 12);
  crt.TextColor(lite_colours::kLightRed);
  crt.Write("Password (<Return> for cancel) :  ");
  crt.TextColor(lite_colours::kWhite);
  return crt.ReadPassword();
}

void BlankPassword(std::string& password) { SecureFill(password.data(), password.size(), ' '); }

}  // namespace wex
