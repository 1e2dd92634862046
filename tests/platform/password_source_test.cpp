// The password of a descriptor or a file: its first line, and nothing more taken.
#include "platform/os/password_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace wex {
namespace {

// Each case gives the bytes, the expected line and whether that line was whole. The last four sit
// at the length limit: exactly kPasswordLineLimit characters pass with or without a line end,
// while one more gives the first kPasswordLineLimit of them and sets the flag to false.
TEST(FirstPasswordLine, TakesTheFirstLineWithoutItsLineEnd) {
  struct Case {
    std::string bytes;
    std::string line;
    bool complete;
  };
  const std::string limit(kPasswordLineLimit, 'k');
  const Case cases[] = {
      {"secret\n", "secret", true},
      {"secret", "secret", true},
      {"secret\r\n", "secret", true},
      {"sec\rret\n", "sec\rret", true},    // a carriage return inside belongs to it
      {"secret\r", "secret\r", true},      // no line end: the bytes as they are
      {"my key\nsecond\n", "my key", true},
      {"\nsecond\n", "", true},
      {"", "", true},
      {" \t \n", " \t ", true},            // blanks are characters of the password
      {limit + "\n", limit, true},
      {limit, limit, true},
      {limit + "k\n", limit, false},
      {limit + "k", limit, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so a call that forgets to set it fails the
    // check below.
    bool complete = !c.complete;
    EXPECT_EQ(FirstPasswordLine(c.bytes, complete), c.line) << c.bytes.substr(0, 20);
    EXPECT_EQ(complete, c.complete) << c.bytes.substr(0, 20);
  }
}

// A pipe with `bytes` written into it and its writing end closed.
int PipeWith(const std::string& bytes) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  // Nothing reads yet, so the bytes must fit into the pipe's buffer; a longer text would block
  // here for good.
  if (::write(ends[1], bytes.data(), bytes.size()) != ssize_t(bytes.size())) return -1;
  ::close(ends[1]);
  // The caller owns the reading end and closes it.
  return ends[0];
}

TEST(ReadPasswordFromDescriptor, TakesNothingAfterTheLine) {
  // A pipe cannot be rewound: bytes read beyond the first line end would be missing from the read
  // further down.
  const int fd = PipeWith("my key\nthe data that follows");
  ASSERT_GE(fd, 0);
  std::string password;
  EXPECT_EQ(ReadPasswordFromDescriptor(fd, password), 0);
  EXPECT_EQ(password, "my key");
  // Zeroed and longer than the 21 bytes expected, so the text is terminated for the string
  // comparison.
  char rest[64] = {};
  EXPECT_EQ(::read(fd, rest, sizeof rest), ssize_t(std::string("the data that follows").size()));
  EXPECT_STREQ(rest, "the data that follows");
  ::close(fd);
}

TEST(ReadPasswordFromDescriptor, RefusesEmptyTooLongAndUnreadable) {
  struct Case {
    std::string bytes;
    int result;
  };
  // In the third case the line is empty once its "\r\n" is dropped; "key" on the second line must
  // not be taken instead.
  const Case cases[] = {
      {"", kPasswordLineEmpty},
      {"\n", kPasswordLineEmpty},
      {"\r\nkey\n", kPasswordLineEmpty},
      {std::string(kPasswordLineLimit + 1, 'k'), kPasswordLineTooLong},
  };
  for (const Case& c : cases) {
    const int fd = PipeWith(c.bytes);
    ASSERT_GE(fd, 0);
    std::string password = "before";
    EXPECT_EQ(ReadPasswordFromDescriptor(fd, password), c.result) << c.bytes.size();
    EXPECT_EQ(password, "before");  // untouched unless a password was read
    ::close(fd);
  }
  std::string password;
  // 999 stands for a number that is not open. System errors and the password's own codes come back
  // through the same int, and PasswordReadReason words both.
  EXPECT_EQ(ReadPasswordFromDescriptor(999, password), EBADF);
  EXPECT_EQ(PasswordReadReason(EBADF), "Bad file descriptor");
  EXPECT_EQ(PasswordReadReason(kPasswordLineEmpty), "the password is empty");
}

TEST(ReadPasswordFromFile, FirstLineOfAFileAndErrorsOfOthers) {
  testing::TempDir dir(testing::TempDir::kEnter);
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // it is read.
  std::ofstream("key.txt") << "gr\xC3\xBC\xC3\x9F dich\r\nline two\n";
  std::ofstream("empty.txt");
  std::string password;
  EXPECT_EQ(ReadPasswordFromFile("key.txt", password), 0);
  EXPECT_EQ(password, "gr\xC3\xBC\xC3\x9F dich");
  EXPECT_EQ(ReadPasswordFromFile("empty.txt", password), kPasswordLineEmpty);
  EXPECT_EQ(ReadPasswordFromFile("missing.txt", password), ENOENT);
  // A directory has to be reported as such, not as an empty password.
  EXPECT_EQ(ReadPasswordFromFile(".", password), EISDIR);
}

}  // namespace
}  // namespace wex
