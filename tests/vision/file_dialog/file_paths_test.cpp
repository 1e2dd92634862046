// Path pieces of the file dialog: splitting, extensions, relative paths, and the form of a
// chosen path that fits its field.
#include "vision/file_dialog/file_paths.h"

#include <gtest/gtest.h>

namespace wex {
namespace {

TEST(FilePathsTest, SplitsIntoDirectoryAndName) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
  };
  const Case cases[] = {{"/tmp/a.txt", "/tmp/", "a.txt"},
                        {"a.txt", "", "a.txt"},
                        {"sub/", "sub/", ""},
                        {"/", "/", ""},
                        {"x/y/*.c", "x/y/", "*.c"}};
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;
    EXPECT_EQ(NamePart(c.path), c.name) << c.path;
  }
}

// A leading dot as in ".bashrc" starts a name, not an extension, while a trailing dot in "name."
// counts as the extension ".".
TEST(FilePathsTest, ExtensionIsFromTheLastDot) {
  struct Case {
    const char* name;
    const char* ext;
  };
  const Case cases[] = {{"LETTER.TXT", ".TXT"}, {"a.tar.gz", ".gz"}, {"README", ""},
                        {".bashrc", ""},        {"*.*", ".*"},       {"name.", "."}};
  for (const Case& c : cases) EXPECT_EQ(ExtensionPart(c.name), c.ext) << c.name;
}

// Whole components are compared, so "/home/user" is no prefix of "/home/user2". Each component
// left behind costs one "../": "/a.txt" climbs two from "/home/u".
TEST(FilePathsTest, RelativePaths) {
  struct Case {
    const char* path;
    const char* from;
    const char* relative;
  };
  const Case cases[] = {
      {"/home/u/a.txt", "/home/u", "a.txt"},
      {"/home/u/d/a.txt", "/home/u", "d/a.txt"},
      {"/home/v/a.txt", "/home/u", "../v/a.txt"},
      {"/a.txt", "/home/u", "../../a.txt"},
      {"/home/u", "/home/u", "."},
      {"/home/user2/x", "/home/user", "../user2/x"},
      {"/x", "/", "x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RelativePath(c.path, c.from), c.relative) << c.path << " from " << c.from;
}

// The limit is inclusive: the full path has 13 characters and its relative form 5, so 12 switches
// to the relative one and 4 gives nothing. In the last case the full path has 8 characters and
// "../../../../a/b.txt" 19, both over 7.
TEST(FilePathsTest, APathIsGivenWholeRelativeOrNotAtAll) {
  struct Case {
    const char* path;
    const char* cwd;
    int maxLen;
    std::optional<std::string> fitted;
  };
  const Case cases[] = {
      {"/home/u/a.txt", "/home/u", 79, "/home/u/a.txt"},  // fits: the full path
      {"/home/u/a.txt", "/home/u", 13, "/home/u/a.txt"},  // exactly fits
      {"/home/u/a.txt", "/home/u", 12, "a.txt"},          // too long: relative
      {"/home/u/a.txt", "/home/u", 5, "a.txt"},
      {"/home/u/a.txt", "/home/u", 4, std::nullopt},  // neither fits
      {"/home/v/a.txt", "/home/u", 12, "../v/a.txt"},
      {"/a/b.txt", "/x/y/z/w", 7, std::nullopt},  // the relative one is longer
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPath(c.path, c.cwd, c.maxLen), c.fitted) << c.path << " in " << c.maxLen;
}

// The dot of an extension alone is no wildcard.
TEST(FilePathsTest, Wildcards) {
  EXPECT_TRUE(HasWildcards("*.txt"));
  EXPECT_TRUE(HasWildcards("a?c"));
  EXPECT_FALSE(HasWildcards("abc.txt"));
}

}  // namespace
}  // namespace wex
