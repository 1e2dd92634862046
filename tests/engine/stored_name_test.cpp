/*
 * Follows a file name from a path into its stored field and back out to a path that may be opened.
 * MakeStoredName fills the twelve-byte field; UnpaddedStoredName and then SanitisedFileName turn
 * such a field into a single name, or into nothing. StoredNameInDirectory joins a name to a
 * directory and reports a fault where no usable path results. The tests are tables of inputs with
 * their exact results, apart from one that sends names through storing and reading in turn.
 */
#include "engine/stored_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace wex {
namespace {

TEST(MakeStoredName, NameCutTo8AndExtensionTo4BlankPaddedTo12) {
  struct Case {
    std::string path, stored;
  };
  // The extension starts at the first dot after the last slash and counts that dot among its four
  // characters: ARCHIVE.TAR.GZ keeps ".TAR", and .bashrc, with nothing before its dot, becomes
  // ".bas". Letter case and bytes above 127 stay as they are.
  const Case cases[] = {
      {"/docs/LETTER.TXT", "LETTER.TXT  "},
      {"README", "README      "},
      {"ARCHIVE.TAR.GZ", "ARCHIVE.TAR "},
      {"A", "A           "},
      {"LONGFILENAME.TEXT", "LONGFILE.TEX"},
      {"../dir.d/MiXeD.TxT", "MiXeD.TxT   "},
      {"dir.d/file", "file        "},
      {".bashrc", ".bas        "},
      {"x.", "x.          "},
      {"", "            "},
      {"\x84rger.txt", "\x84rger.txt   "},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeStoredName(c.path), c.stored) << c.path;
}

TEST(SanitisedFileName, SingleNameInTheContainersDirectory) {
  struct Case {
    std::string stored;
    std::optional<std::string> name;
  };
  // Slashes, control bytes and 0x7F become underscores, and blanks are lost at the end only. The
  // explicit length of 6 is needed because the text holds a zero byte, at which it would otherwise
  // end.
  const Case cases[] = {
      {"LETTER.TXT  ", "LETTER.TXT"},
      {"A           ", "A"},
      {"LONGFILE.TEX", "LONGFILE.TEX"},
      {"a b         ", "a b"},
      {" lead       ", " lead"},
      {"../.bashrc  ", ".._.bashrc"},
      {"/etc/passwd ", "_etc_passwd"},
      {std::string("a\x01"
                   "b\x1f"
                   "\0"
                   "c",
                   6) +
           "      ",
       "a_b__c"},
      {"\x84rger.txt   ", "\x84rger.txt"},
      {"del\x7f.txt    ", "del_.txt"},
      {"\x7f\x7f          ", "__"},
      {"...         ", "..."},
      {"-           ", "-"},
      {"            ", std::nullopt},
      {".           ", std::nullopt},
      {"..          ", std::nullopt},
      {"", std::nullopt},
  };
  // The padding comes off first, so that ".." followed by ten blanks is judged as "..".
  for (const Case& c : cases)
    EXPECT_EQ(SanitisedFileName(UnpaddedStoredName(c.stored)), c.name) << c.stored;
}

// The directory and whatever was cut do not come back, so the names are compared by storing them
// again: /docs/LETTER.TXT reads back as LETTER.TXT, and both give the same field.
TEST(SanitisedFileName, ReadsBackWhatTheWriterStored) {
  for (const char* path : {"/docs/LETTER.TXT", "README", "ARCHIVE.TAR.GZ", "A"}) {
    const std::optional<std::string> name =
        SanitisedFileName(UnpaddedStoredName(MakeStoredName(path)));
    // Must end the test before the empty optional is dereferenced below.
    ASSERT_TRUE(name.has_value()) << path;
    EXPECT_EQ(MakeStoredName(*name), MakeStoredName(path));
  }
}

TEST(StoredNameInDirectory, AlwaysAFileOfTheContainersDirectoryNeverCut) {
  struct Case {
    std::string directory, name;
    std::size_t maxLength;
    StoredNameFault fault;
    std::string path;
  };
  const std::string deep = "/" + std::string(241, 'd') + "/";  // 243 characters
  // The limit counts the whole path, an added "./" included: 2 + 1 + 124 = 127 fits, one more does
  // not. With the 243-character directory, a name of 12 reaches 255 and one of 13 is refused.
  const Case cases[] = {
      {"", "LETTER.TXT", 255, StoredNameFault::kNone, "LETTER.TXT"},
      {"/docs/", "LETTER.TXT", 255, StoredNameFault::kNone, "/docs/LETTER.TXT"},
      // "-" is the file named "-", never standard output; nor is any name an option
      {"", "-", 255, StoredNameFault::kNone, "./-"},
      {"", "-rf", 255, StoredNameFault::kNone, "./-rf"},
      {"out/", "-", 255, StoredNameFault::kNone, "out/-"},
      {"", "a/-", 255, StoredNameFault::kNone, "a_-"},
      {"", "/", 255, StoredNameFault::kNone, "_"},
      {"out/", "..", 255, StoredNameFault::kNamesNothing, "out/.."},
      {"", "", 255, StoredNameFault::kNamesNothing, ""},
      // the whole path must fit; it is refused, never cut
      {deep, "LETTER.TXT", 255, StoredNameFault::kNone, deep + "LETTER.TXT"},
      {deep, "LETTER.TXT12", 255, StoredNameFault::kNone, deep + "LETTER.TXT12"},
      {deep, "LETTER.TXT123", 255, StoredNameFault::kTooLong, deep + "LETTER.TXT123"},
      {"", std::string(127, 'n'), 127, StoredNameFault::kNone, std::string(127, 'n')},
      {"", std::string(128, 'n'), 127, StoredNameFault::kTooLong, std::string(128, 'n')},
      {"", "-" + std::string(124, 'n'), 127, StoredNameFault::kNone, "./-" + std::string(124, 'n')},
      {"", "-" + std::string(125, 'n'), 127, StoredNameFault::kTooLong,
       "./-" + std::string(125, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory + "|" + c.name);
    const StoredNamePath path = StoredNameInDirectory(c.directory, c.name, c.maxLength);
    // The path is filled in on a refusal too, as "out/.." shows, so a caller has to look at the
    // fault before using it.
    EXPECT_EQ(path.Fault, c.fault);
    EXPECT_EQ(path.Path, c.path);
  }
}

}  // namespace
}  // namespace wex
