/*
 * Checks how a "*" in the encrypted or decrypted name is filled in from another name of the job.
 * Two tables of rows go through DeriveStarNames, one under the sealed and one under the legacy
 * naming rule. A last test covers the 255 character limit, where the function reports the option
 * and the length it would have needed. Names are changed in place in a JobSettings, so every row
 * starts from a fresh one.
 */
#include "pro/star_names.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

struct Case {
  std::string original, encrypted, decrypted;
  std::string wantEncrypted, wantDecrypted;
};

// An empty return value means success. The original must come out unchanged, since it is the
// source of the other names and not a pattern itself.
void ExpectDerived(const Case& c, ContainerFormat format) {
  JobSettings s;
  s.Format = format;
  s.OriginalName = c.original;
  s.EncryptedName = c.encrypted;
  s.DecryptedName = c.decrypted;
  EXPECT_FALSE(DeriveStarNames(s).has_value());
  EXPECT_EQ(s.OriginalName, c.original);
  EXPECT_EQ(s.EncryptedName, c.wantEncrypted) << c.original << " " << c.encrypted;
  EXPECT_EQ(s.DecryptedName, c.wantDecrypted) << c.encrypted << " " << c.decrypted;
}

TEST(DeriveStarNames, SealedTakesTheWholeNameWithItsLastExtensionReplaced) {
  const Case cases[] = {
      {"photos-2026.tar.gz", "*.wex", "", "photos-2026.tar.wex", ""},
      {"/docs/LETTER.TXT", "*.WEX", "*.DEC", "LETTER.WEX", "LETTER.DEC"},
      {"LongOriginalName.txt", "*.wex", "*", "LongOriginalName.wex", "LongOriginalName"},
      {"photos-2026.tar.gz", "*.wex", "back/*.gz", "photos-2026.tar.wex",
       "back/photos-2026.tar.gz"},
      // the pattern's directory part is kept, and its whole extension
      {"/docs/a.txt", "out/*.wex", "", "out/a.wex", ""},
      {"a.txt", "/tmp/out/*.backup", "", "/tmp/out/a.backup", ""},
      {"a.txt", "*.x.wex", "", "a.x.wex", ""},
      {"README", "*.wex", "", "README.wex", ""},
      {".bashrc", "*.wex", "", ".bashrc.wex", ""},  // a leading dot is no extension
      {"dir.d/name", "*.wex", "", "name.wex", ""},
      {"x.txt", "sub/*", "", "sub/x", ""},
      {"x.txt", "*x.wex", "**.dec", "*x.wex", "**.dec"},  // only exactly "*" is derived
      {"*.TXT", "*.WEX", "", "*.WEX", ""},  // an original given with "*" is used as typed
      {"WEXILED!.TXT", "WEXILED!.WEX", "*.DEC", "WEXILED!.WEX", "WEXILED!.DEC"},
      {"WEXILED!.TXT", "WEXILED!.WEX", "", "WEXILED!.WEX", ""},
      // a derived name is never the standard stream "-"
      {"-", "*", "", "./-", ""},
  };
  for (const Case& c : cases) ExpectDerived(c, ContainerFormat::kSealed);
}

TEST(DeriveStarNames, LegacyKeepsTheEightPlusFourRuleAndThePatternsDirectory) {
  const Case cases[] = {
      {"photos-2026.tar.gz", "*.wex", "", "photos-2.wex", ""},
      {"/docs/LETTER.TXT", "*.WEX", "*.DEC", "LETTER.WEX", "LETTER.DEC"},
      {"LETTER.TXT", "*", "", "LETTER", ""},
      {"LETTER.TXT", "/out/*.WEX", "", "/out/LETTER.WEX", ""},
      {"a.txt", "box.wex", "/tmp/*.out", "box.wex", "/tmp/box.out"},
      {"LongOriginalName.txt", "*.wex", "*", "LongOrig.wex", "LongOrig"},
      {"*.TXT", "*.WEX", "", "*.WEX", ""},
      {"x.txt", "*x.wex", "**.dec", "*x.wex", "**.dec"},
      {"x.txt", "*.wexxx", "", "x.wex", ""},  // the extension part is cut to 4
      {"dir.d/name", "*.wex", "", "name.wex", ""},
      {"x.txt", "sub/*", "", "sub/x", ""},
      {"-", "*", "", "./-", ""},
  };
  for (const Case& c : cases) ExpectDerived(c, ContainerFormat::kWexil21);
}

TEST(DeriveStarNames, ADerivedNameLongerThan255IsRefusedNeverCut) {
  const std::string dir = std::string(245, 'd') + "/";  // 246 characters
  struct TooLong {
    std::string original, encrypted, decrypted;
    char option;
    std::size_t length;
  };
  // The lengths are 246 + 10 + 4 = 260 and 246 + 3 + 8 = 257. In the second row the stem is "box";
  // with "a" from the original it would be 255 and would fit.
  const TooLong cases[] = {
      {"abcdefghij.txt", dir + "*.wex", "", 'y', 260},
      {"a.txt", "box.wex", dir + "*.decoded", 'e', 257},
  };
  for (const TooLong& c : cases) {
    JobSettings s;
    s.OriginalName = c.original;
    s.EncryptedName = c.encrypted;
    s.DecryptedName = c.decrypted;
    const std::optional<DerivedNameTooLong> tooLong = DeriveStarNames(s);
    ASSERT_TRUE(tooLong.has_value()) << c.option;
    EXPECT_EQ(tooLong->Option, c.option);
    EXPECT_EQ(tooLong->Length, c.length);
    // After a refusal the settings must still hold names within the limit; which text remains is
    // left open.
    EXPECT_LE(s.EncryptedName.size(), 255u);
    EXPECT_LE(s.DecryptedName.size(), 255u);
  }
  // exactly 255 fits
  JobSettings s;
  // 246 + 5 + 4 = 255, the longest name accepted.
  s.OriginalName = "abcde.txt";
  s.EncryptedName = dir + "*.wex";
  EXPECT_FALSE(DeriveStarNames(s).has_value());
  EXPECT_EQ(s.EncryptedName, dir + "abcde.wex");
  EXPECT_EQ(s.EncryptedName.size(), 255u);
}

}  // namespace
}  // namespace wex
