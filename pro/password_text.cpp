/*
 * Converts a password into a local string first and replaces the caller's only after the
 * conversion and the length check have passed.
 */
#include "pro/password_text.h"

#include "engine/job_settings.h"
#include "engine/secure_wipe.h"
#include "platform/text/cp437.h"

namespace wex {

PasswordFault TakePassword(std::string_view utf8, std::string& password) {
  std::string bytes;
  switch (Utf8ToCp437Exactly(utf8, bytes)) {
    case Cp437Conversion::kMalformedUtf8:
      return PasswordFault::kNotText;
    case Cp437Conversion::kUnrepresentable:
      return PasswordFault::kNotCp437;
    case Cp437Conversion::kExact:
      break;
  }
  // Counts CP437 bytes, one per character: "ä" takes two bytes in UTF-8 but counts as one here.
  // Exactly kMaxTextLength is still accepted.
  if (bytes.size() > kMaxTextLength) {
    SecureFill(bytes.data(), bytes.size(), 0);
    return PasswordFault::kTooLong;
  }
  // The old password is overwritten before the swap, which hands its buffer to `bytes`.
  SecureFill(password.data(), password.size(), 0);
  password.swap(bytes);
  SecureFill(bytes.data(), bytes.size(), 0);
  return PasswordFault::kNone;
}

std::string PasswordFaultReason(PasswordFault fault) {
  switch (fault) {
    case PasswordFault::kNone:
      break;
    case PasswordFault::kNotText:
      return "it is not valid UTF-8 text";
    case PasswordFault::kNotCp437:
      return "it holds a character that code page 437 lacks";
    case PasswordFault::kTooLong:
      return "it is longer than " + std::to_string(kMaxTextLength) + " characters";
  }
  return {};
}

}  // namespace wex
