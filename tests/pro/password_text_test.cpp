/*
 * Checks how UTF-8 text becomes a code page 437 password, and the wording of each refusal. A table
 * drives TakePassword through accepted and refused texts, at the 255-character limit and one past
 * it. The reasons are compared literally, as they end up in messages users read.
 */
#include "pro/password_text.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

// std::string can repeat only a single char; "\xC3\xA4" is one character of two bytes.
std::string Repeated(const std::string& unit, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += unit;
  return s;
}

TEST(TakePassword, TakesTheCodePage437BytesExactlyOrNothing) {
  struct Case {
    std::string utf8;
    PasswordFault fault;
    std::string password;  // when taken
  };
  // The text of 301 characters is both unmappable and too long: the missing character is reported
  // first.
  const Case cases[] = {
      {"key", PasswordFault::kNone, "key"},
      {"gr\xC3\xBC\xC3\x9F", PasswordFault::kNone, "gr\x81\xE1"},
      {std::string(255, 'k'), PasswordFault::kNone, std::string(255, 'k')},
      // characters count, not bytes: 255 of two bytes each fit
      {Repeated("\xC3\xA4", 255), PasswordFault::kNone, std::string(255, '\x84')},
      {std::string(256, 'k'), PasswordFault::kTooLong, ""},
      {Repeated("\xC3\xA4", 256), PasswordFault::kTooLong, ""},
      {"\xE2\x82\xAC" + std::string(300, 'k'), PasswordFault::kNotCp437, ""},
      {"key\x8F", PasswordFault::kNotText, ""},
      {std::string("\x00\xFF\xFE", 3), PasswordFault::kNotText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8.substr(0, 12));
    // A marker: a refused text must leave the caller's password as it was.
    std::string password = "old";
    EXPECT_EQ(TakePassword(c.utf8, password), c.fault);
    EXPECT_EQ(password, c.fault == PasswordFault::kNone ? c.password : "old");
  }
}

TEST(TakePassword, EveryFaultHasItsReason) {
  EXPECT_EQ(PasswordFaultReason(PasswordFault::kNotText), "it is not valid UTF-8 text");
  EXPECT_EQ(PasswordFaultReason(PasswordFault::kNotCp437),
            "it holds a character that code page 437 lacks");
  EXPECT_EQ(PasswordFaultReason(PasswordFault::kTooLong), "it is longer than 255 characters");
}

}  // namespace
}  // namespace wex
