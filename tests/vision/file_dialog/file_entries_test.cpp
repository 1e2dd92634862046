// What the file dialog lists: wildcard matching without regard to case, the order (files by
// name, then directories, then the parent), hidden entries left out, sizes and times.
#include "vision/file_dialog/file_entries.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/vision/file_dialog/screen_rig.h"

namespace wex::test {
namespace {

// A name that fits is shown whole; one that doesn't loses its tail so the last cell can tell what
// it is. In 14 cells the 15-character file name keeps 13 characters plus the mark \x10, and a
// 14-character directory name gives up its last character to make room for the slash.
TEST(FileEntriesTest, LongNamesAreCutToTheColumnAndShowIt) {
  struct Case {
    const char* name;
    bool directory;
    const char* shown;  // in 14 cells
  };
  const Case cases[] = {
      {"short.txt", false, "short.txt"},
      {"fourteen.chars", false, "fourteen.chars"},        // fits exactly
      {"fifteen.chars.x", false, "fifteen.chars\x10"},   // cut, ends in the mark
      {"thirteen.char", true, "thirteen.char/"},          // 13 + "/" fits exactly
      {"fourteen.chars", true, "fourteen.char/"},         // cut before its "/"
      {"a-directory-name-of-forty-characters-abc", true, "a-directory-n/"},
      {"..", true, "../"},
  };
  for (const Case& c : cases) {
    const TFileEntry e{c.name, c.directory, 0, {}};
    EXPECT_EQ(ShownEntryText(e, 14), c.shown) << c.name;
    EXPECT_LE(ShownEntryText(e, 14).size(), 14u) << c.name;
  }
}

TEST(FileEntriesTest, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The pattern has to cover the whole name, so "*.TXT" rejects "letter.txt2", and it rejects
  // "txt" for want of a dot. A trailing ".*" is looser: "L?TTER.*" and "*.*" also accept names
  // with no dot at all.
  const Case cases[] = {
      {"*.TXT", "letter.txt", true}, {"*.txt", "LETTER.TXT", true},
      {"*.Txt", "a.tXT", true},      {"*.TXT", "letter.txt2", false},
      {"*.TXT", "txt", false},       {"L?TTER.*", "letter.doc", true},
      {"L?TTER.*", "letter", true},  {"*.*", "README", true},
      {"*", "any.thing", true},      {"a*b", "AXXB", true},
      {"a*b", "AXXC", false},        {"*.COM", "quixvu.com", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcardNoCase(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(FileEntriesTest, OrderIsFilesByNameThenDirectoriesThenParent) {
  const std::vector<TFileEntry> shuffled = {{"..", true},    {"zeta", true},   {"b.txt", false},
                                            {"Alpha", true}, {"A.txt", false}, {"c.TXT", false},
                                            {"a.txt", false}};
  std::vector<TFileEntry> sorted = shuffled;
  // std::sort may leave elements that compare equal in either order, so the fixed place of "A.txt"
  // before "a.txt" relies on EntryLess telling apart names that differ only in case.
  std::sort(sorted.begin(), sorted.end(), EntryLess);
  std::vector<std::string> texts;
  for (const TFileEntry& e : sorted) texts.push_back(EntryText(e));
  EXPECT_EQ(texts, (std::vector<std::string>{"A.txt", "a.txt", "b.txt", "c.TXT", "Alpha/", "zeta/",
                                             "../"}));
}

class ReadFileEntriesTest : public ::testing::Test {
 protected:
  // Names are created out of listing order (beta before Alpha, sub before Archive), so a sorted
  // result can't come from creation order. ".hidden.txt" fits "*.txt", so its absence from a
  // listing is due to the leading dot and not to the pattern.
  ReadFileEntriesTest() {
    dir.File("beta.txt", 1234);
    dir.File("Alpha.TXT", 5);
    dir.File("delta.Txt");
    dir.File("gamma.doc");
    dir.File("notes");
    dir.File(".hidden.txt");
    dir.Dir("sub");
    dir.Dir("Archive");
    dir.Dir(".git");
  }
  std::vector<std::string> Texts(const std::string& wildcard) {
    std::vector<TFileEntry> entries;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be
    // used in a function that returns one.
    EXPECT_EQ(ReadFileEntries(dir.str(), wildcard, entries), 0);
    std::vector<std::string> texts;
    for (const TFileEntry& e : entries) texts.push_back(EntryText(e));
    return texts;
  }
  TempDir dir;
};

TEST_F(ReadFileEntriesTest, ListsMatchingFilesThenAllVisibleDirectoriesThenParent) {
  struct Case {
    const char* wildcard;
    std::vector<std::string> texts;
  };
  // The wildcard filters files only: "*.pas" matches nothing here, yet both directories and the
  // parent remain.
  const Case cases[] = {
      {"*.txt", {"Alpha.TXT", "beta.txt", "delta.Txt", "Archive/", "sub/", "../"}},
      {"*.TXT", {"Alpha.TXT", "beta.txt", "delta.Txt", "Archive/", "sub/", "../"}},
      {"*.doc", {"gamma.doc", "Archive/", "sub/", "../"}},
      {"*.*",
       {"Alpha.TXT", "beta.txt", "delta.Txt", "gamma.doc", "notes", "Archive/", "sub/", "../"}},
      {"b*", {"beta.txt", "Archive/", "sub/", "../"}},
      {"*.pas", {"Archive/", "sub/", "../"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(c.wildcard), c.texts) << c.wildcard;
}

TEST_F(ReadFileEntriesTest, EntriesCarrySizeTimeAndKind) {
  // A time 400 days back can't be mistaken for the moment the fixture wrote the file.
  const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(dir.path() / "beta.txt", when);
  std::vector<TFileEntry> entries;
  // The directory is passed with a trailing slash here and without one in Texts; both forms must
  // work.
  ASSERT_EQ(ReadFileEntries(dir.str() + "/", "beta.txt", entries), 0);
  // beta.txt, Archive, sub and the parent make four; stopping here on a mismatch keeps the
  // indexing below in range.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Name, "beta.txt");
  EXPECT_FALSE(entries[0].Directory);
  EXPECT_EQ(entries[0].Size, 1234);
  // The file clock may count from a different epoch than the system clock, so the expected time
  // goes through to_sys before it becomes a time_t.
  EXPECT_EQ(entries[0].Time,
            std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(
                std::chrono::time_point_cast<std::chrono::file_clock::duration>(when))));
  EXPECT_TRUE(entries[1].Directory);
  // The parent's own time is read from the directory above it.
  const TFileEntry& parent = entries[3];
  EXPECT_EQ(parent.Name, "..");
  EXPECT_TRUE(parent.Directory);
  EXPECT_TRUE(parent.Dated);
  const auto parentTime = std::filesystem::last_write_time(dir.path().parent_path());
  EXPECT_EQ(parent.Time,
            std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(parentTime)));
}

TEST(FileEntriesRootTest, TheRootHasNoParentEntry) {
  std::vector<TFileEntry> entries;
  ASSERT_EQ(ReadFileEntries("/", "*", entries), 0);
  for (const TFileEntry& e : entries) EXPECT_NE(e.Name, "..");
  for (const TFileEntry& e : entries) EXPECT_NE(e.Name[0], '.') << e.Name;
}

TEST(FileEntriesRootTest, AMissingDirectoryGivesItsErrorAndNoEntries) {
  TempDir dir;
  // The vector starts with an old entry because an empty one would pass the last check even if a
  // failed read left it untouched.
  std::vector<TFileEntry> entries{{"stale", false}};
  EXPECT_NE(ReadFileEntries(dir.str() + "/none", "*", entries), 0);
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace wex::test
