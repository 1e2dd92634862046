/*
 * Pins the one-byte environment code and the text line made from it. The byte packs a version
 * above a two-bit coprocessor code, and DescribeEnvironment must unpack the same fields. Expected
 * lines are compared in full, blanks included.
 */
#include "engine/environment.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/coprocessor.h"

namespace wex {
namespace {

// 17 * 4 = 68 = 0x44, and adding code 3 gives 0x47.
TEST(EnvironmentByte, VersionTimes4PlusCode) {
  EXPECT_EQ(ContainerVersion, 17);
  EXPECT_EQ(EnvironmentCode<Extended>(), 3);
  EXPECT_EQ(EnvironmentCode<Real48>(), 0);
  EXPECT_EQ(EnvironmentByte<Extended>(), 0x47);
  EXPECT_EQ(EnvironmentByte<Real48>(), 0x44);
  EXPECT_EQ(MakeEnvironmentByte(1), 0x45);
  EXPECT_EQ(MakeEnvironmentByte(2), 0x46);
}

TEST(DescribeEnvironment, ExactLines) {
  struct Case {
    std::string label;
    uint8_t byte;
    std::string line;
  };
  // The version prints as two octal digits: 0x2B is 43, so the version is 43 / 4 = 10 = 1 * 8 + 2,
  // shown as 1.2, and the remainder 3 selects the 80387+ text.
  const Case cases[] = {
      {std::string(kCryptedFileLabel), 0x47,
       "crypted file        : version 2.1, with 80387+ processor"},
      {std::string(kCryptedFileLabel), 0x44,
       "crypted file        : version 2.1, no num. Co-processor"},
      {std::string(kCurrentEnvironmentLabel), 0x47,
       "current environment : version 2.1, with 80387+ processor"},
      {"", 0x45, " : version 2.1, with 8087 processor"},
      {"", 0x46, " : version 2.1, with 80287 processor"},
      {"x", 0x00, "x : version 0.0, no num. Co-processor"},
      {"x", 0xFF, "x : version 7.7, with 80387+ processor"},
      {"x", 0x2B, "x : version 1.2, with 80387+ processor"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeEnvironment(c.label, c.byte), c.line);
  EXPECT_EQ(kCryptedFileLabel.size(), 19u);
  EXPECT_EQ(kCurrentEnvironmentLabel.size(), 19u);
}

TEST(DescribeEnvironment, LineIsCutTo255) {
  // 250 label characters leave room for just five more, " : ve".
  const std::string line = DescribeEnvironment(std::string(250, 'L'), 0x47);
  EXPECT_EQ(line, std::string(250, 'L') + " : ve");
}

TEST(DetectCoprocessor, ReportsThe80387OnX86_64) {
#if defined(__x86_64__)
  EXPECT_EQ(DetectCoprocessor(), 3);
#else
  GTEST_SKIP() << "not an x86-64 build";
#endif
}

}  // namespace
}  // namespace wex
