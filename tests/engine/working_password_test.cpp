/*
 * Checks that a password is cut to 255 characters, that blanking overwrites without shortening,
 * and that a shorter one leaves nothing of its longer predecessor.
 */
#include "engine/working_password.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

TEST(WorkingPassword, AssignCutsTo255AndBlankKeepsTheLength) {
  WorkingPassword p;
  EXPECT_EQ(p.View(), "");
  p.Assign("secret");
  EXPECT_EQ(p.View(), "secret");
  p.Blank();
  EXPECT_EQ(p.View(), "      ");
  p.Assign(std::string(300, 'k'));
  EXPECT_EQ(p.View(), std::string(255, 'k'));
  p.Assign("ab");
  EXPECT_EQ(p.View(), "ab");
}

}  // namespace
}  // namespace wex
