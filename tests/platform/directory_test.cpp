// The directory search, wildcard matching, listings, path expansion and the same-file test.
#include "platform/os/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/os/path_expansion.h"
#include "platform/text/cp437.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Names as the program knows them (code page 437) against the real names in the directory.
TEST(UnrepresentableNameTest, OnlyANameThatStandsForAnUnreachableEntryCounts) {
  // Entering the temporary directory makes it the current one, so the relative names in these
  // tests lie inside it.
  TempDir dir(TempDir::kEnter);
  TempDir::Put("\xE2\x82\xACuro.txt", "x");  // €uro.txt: the euro sign is not in CP437
  TempDir::Put("caf\xE9.txt", "x");            // a Latin-1 byte: no UTF-8
  TempDir::Put("?real.txt", "x");               // a real question mark
  TempDir::Put("caf\xC3\xA9.doc", "x");       // café.doc: é is in CP437
  fs::create_directory("sub");
  TempDir::Put("sub/\xE2\x82\xACuro.txt", "x");
  struct Case {
    const char* cp437Name;
    bool unrepresentable;
  };
  // The euro sign turns into a question mark, so "?uro.txt" stands for an entry that this name
  // cannot reach. "?real.txt" reaches its own entry and does not count. The question mark is no
  // wildcard for other names, and "?uro.tx" shows that the whole name must agree.
  const Case cases[] = {
      {"?uro.txt", true},       {"caf?.txt", true},        {"sub/?uro.txt", true},
      {"?real.txt", false},     {"caf\x82.doc", false},    {"?ther.txt", false},
      {"nosuchdir/?uro.txt", false}, {"", false},          {"?uro.tx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NamesUnrepresentableEntry(c.cp437Name), c.unrepresentable) << c.cp437Name;
}

TEST(WildcardTest, MatchesLikeTheDirectorySearch) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A closing ".*" also matches a name without a dot, so "LETTER.*" takes LETTER but not LETTERS.
  // A question mark needs exactly one character, and 0x82 counts as one because names are compared
  // in the code page, not in UTF-8.
  const Case cases[] = {
      {"*.TXT", "LETTER.TXT", true},
      {"*.TXT", "letter.txt", false},
      {"*.TXT", "LETTER.TXT.BAK", false},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"?.txt", ".txt", false},
      {"*", "anything", true},
      {"*", "", true},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"*.*", "README", true},
      {"*.*", "a.b", true},
      {"LETTER.*", "LETTER", true},
      {"LETTER.*", "LETTER.WEX", true},
      {"LETTER.*", "LETTERS", false},
      {"*.*", "x.", true},
      {"name", "name", true},
      {"name", "Name", false},
      {"caf\x82*", "caf\x82.txt", true},
      {"?", "\x82", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " against " << c.name;
  }
}

TEST(FindEntryTest, FindsEntriesOfEveryKind) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("LETTER.TXT", "x");
  TempDir::Put("notes.dat", "x");
  TempDir::Put(".hidden", "x");
  TempDir::Put("café.txt", "x");
  fs::create_directory("folder");
  fs::create_directory("empty");
  TempDir::Put("folder/inner.dat", "x");
  fs::create_symlink("LETTER.TXT", "link");
  fs::create_symlink("no-such-target", "dangling");
  // Looking up a name needs rights on the directory, not on the file, so the entry must still be
  // found.
  fs::permissions("notes.dat", fs::perms::none);
  struct Case {
    const char* name;
    bool found;
  };
  // Plain names and wildcards follow the same rules here: upper and lower case differ, and a
  // directory or a link whose target is gone still counts as an entry.
  const Case cases[] = {
      {"LETTER.TXT", true},
      {"letter.txt", false},  // case counts
      {"notes.dat", true},    // even without any permission
      {".hidden", true},
      {"folder", true},  // a directory counts as found
      {"folder/", true},
      {"link", true},
      {"dangling", true},   // the link itself is an entry
      {"/dev/null", true},  // a device
      {"caf\x82.txt", true},
      {"missing", false},
      {"", false},      // an empty name is never found
      {"*.TXT", true},  // a wildcard matches any entry
      {"*.txt", true},
      {"*.WEX", false},
      {"?OTES.DAT", false},
      {"?otes.*", true},
      {"fold*", true},  // directories match wildcards too
      {"folder/*.dat", true},
      {"folder/*.txt", false},
      {"empty/*", false},  // "." and ".." do not count
      {"missingdir/*", false},
      {"*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(FindEntry(c.name), c.found) << "\"" << c.name << "\"";
}

TEST(ListDirectoryTest, ListsNamesKindsAndSizes) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("five.txt", "12345");
  TempDir::Put("café.txt", "");
  fs::create_directory("sub");
  fs::create_directory_symlink("sub", "sublink");
  fs::create_symlink("gone", "broken");
  std::vector<DirectoryEntry> entries;
  ASSERT_EQ(ListDirectory("", entries), 0);
  // A directory is read in no fixed order, so the entries are sorted before they are compared by
  // position.
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
  // The loop below indexes the expected table by the number of entries, so a different count must
  // stop the test here.
  ASSERT_EQ(entries.size(), 5u);
  struct Want {
    std::string name;
    EntryKind kind;
    int64_t size;
  };
  // A link to a directory is listed as a directory, and a link without a target as Other with size
  // 0. The size -1 marks directories, whose size is not compared.
  const Want want[] = {{"broken", EntryKind::Other, 0},
                       {"caf\x82.txt", EntryKind::File, 0},
                       {"five.txt", EntryKind::File, 5},
                       {"sub", EntryKind::Directory, -1},
                       {"sublink", EntryKind::Directory, -1}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(entries[i].name, want[i].name);
    EXPECT_EQ(entries[i].kind, want[i].kind);
    if (want[i].size >= 0) {
      EXPECT_EQ(entries[i].size, want[i].size);
    }
  }
  // After sorting, index 2 is five.txt.
  EXPECT_GT(entries[2].modified, 0);

  std::vector<DirectoryEntry> inner;
  ASSERT_EQ(ListDirectory("sub", inner), 0);
  EXPECT_TRUE(inner.empty());
  // A failed listing is reported as an errno value in the return, just as 0 reports success.
  EXPECT_EQ(ListDirectory("missing", inner), ENOENT);
}

TEST(PathExpansionTest, ResolvesDotsAndTheCurrentDirectory) {
  TempDir dir(TempDir::kEnter);
  // The functions under test give names in code page 437, so the path from the file system must be
  // converted before it is compared.
  const std::string cwd = Utf8ToCp437(fs::current_path().string());
  EXPECT_EQ(CurrentDirectory(), cwd);
  struct Case {
    std::string path;
    std::string expanded;
  };
  // The expansion does not need the parts to exist, as a and b here do not. In "/x/../../y" the
  // first ".." removes x, the second has nothing left above the root and is dropped, and "/y"
  // remains. Repeated and closing slashes disappear, except for the root itself.
  const Case cases[] = {
      {"a.txt", cwd + "/a.txt"},
      {"./a/./b/../c.txt", cwd + "/a/c.txt"},
      {"sub/", cwd + "/sub"},
      {"..", fs::path(fs::current_path()).parent_path().string()},
      {"", cwd},
      {"/", "/"},
      {"/x/../../y", "/y"},
      {"//usr///lib/", "/usr/lib"},
      {"/usr/./lib/..", "/usr"},
      {"caf\x82", cwd + "/caf\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.path), c.expanded) << "\"" << c.path << "\"";
}

TEST(SameFileTest, RecognisesOneFileUnderManyNames) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("a.txt", "A");
  // It has the same content as a.txt on purpose, so a comparison by content would wrongly call
  // them one file.
  TempDir::Put("b.txt", "A");
  fs::create_directory("sub");
  fs::create_hard_link("a.txt", "hard.txt");
  fs::create_symlink("a.txt", "soft.txt");
  // A link to the directory itself, so here/a.txt reaches a.txt by another path.
  fs::create_directory_symlink(".", "here");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Existing files are recognised through links, which a comparison of the path texts would miss.
  // For names that do not exist yet, the expanded paths are compared, so new.txt and
  // sub/../new.txt agree.
  const Case cases[] = {
      {"a.txt", "a.txt", true},
      {"a.txt", "hard.txt", true},      // a hard link
      {"a.txt", "soft.txt", true},      // a symbolic link
      {"a.txt", "sub/../a.txt", true},  // a path with ".."
      {"a.txt", "./a.txt", true},
      {"a.txt", "here/a.txt", true},        // through a linked directory
      {"a.txt", "b.txt", false},            // equal content is not the same file
      {"new.txt", "sub/../new.txt", true},  // neither exists: the paths decide
      {"new.txt", "other.txt", false},
      {"a.txt", "missing/../b.txt", false},
  };
  const std::string abs = Utf8ToCp437(fs::current_path().string()) + "/a.txt";
  for (const Case& c : cases) EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " and " << c.b;
  EXPECT_TRUE(SameFile(abs, "a.txt"));
}

}  // namespace
}  // namespace wex
