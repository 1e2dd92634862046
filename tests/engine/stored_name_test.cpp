/*
 * Pins down, in tables, how a path becomes a blank-padded field of 12 characters and how such a
 * field becomes a file name again. A last test joins the two directions, comparing stored forms
 * because directories and cut-off characters cannot come back.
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
  // The extension starts at the first dot and its 4 characters include that dot, so ARCHIVE.TAR.GZ
  // keeps .TAR and LONGFILENAME.TEXT becomes LONGFILE.TEX. A leading dot leaves the name part
  // empty: .bashrc gives .bas.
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

TEST(StoredNameToFileName, SingleNameInTheContainersDirectory) {
  struct Case {
    std::string stored;
    std::optional<std::string> name;
  };
  // Slashes, control bytes and 0x7F each become an underscore; trailing blanks go, leading ones
  // stay. Fields that come down to nothing, one dot or two dots give no name. The literal with a
  // zero byte needs its explicit length of 6, or it would end there.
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
      {"            ", std::nullopt},
      {".           ", std::nullopt},
      {"..          ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredNameToFileName(c.stored), c.name) << c.stored;
}

TEST(StoredNameToFileName, ReadsBackWhatTheWriterStored) {
  for (const char* path : {"/docs/LETTER.TXT", "README", "ARCHIVE.TAR.GZ", "A"}) {
    const std::optional<std::string> name = StoredNameToFileName(MakeStoredName(path));
    ASSERT_TRUE(name.has_value()) << path;
    EXPECT_EQ(MakeStoredName(*name), MakeStoredName(path));
  }
}

}  // namespace
}  // namespace wex
