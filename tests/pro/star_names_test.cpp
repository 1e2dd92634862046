/*
 * Runs DeriveStarNames over a table of settings and compares the three names it leaves behind. A
 * name part of exactly "*" is filled from the name before it, original to encrypted to decrypted,
 * so the encrypted name has to be settled first.
 */
#include "pro/star_names.h"

#include <gtest/gtest.h>

#include <string>

namespace wex {
namespace {

TEST(DeriveStarNames, NamePartStarTakesThePreviousNameWithoutDirectory) {
  struct Case {
    std::string original, encrypted, decrypted;
    std::string wantEncrypted, wantDecrypted;
  };
  const Case cases[] = {
      {"/docs/LETTER.TXT", "*.WEX", "*.DEC", "LETTER.WEX", "LETTER.DEC"},
      {"LETTER.TXT", "*", "", "LETTER", ""},
      {"LETTER.TXT", "/out/*.WEX", "", "LETTER.WEX", ""},
      {"WEXILED!.TXT", "WEXILED!.WEX", "*.DEC", "WEXILED!.WEX", "WEXILED!.DEC"},
      {"WEXILED!.TXT", "WEXILED!.WEX", "", "WEXILED!.WEX", ""},
      {"a.txt", "box.wex", "/tmp/*.out", "box.wex", "box.out"},
      {"LongOriginalName.txt", "*.wex", "*", "LongOrig.wex", "LongOrig"},
      {"*.TXT", "*.WEX", "", "*.WEX", ""},  // an original given with "*" is used as typed
      {"x.txt", "*x.wex", "**.dec", "*x.wex", "**.dec"},  // only exactly "*" is derived
      {"x.txt", "*.wexxx", "", "x.wex", ""},              // the extension part is cut to 4
      {"dir.d/name", "*.wex", "", "name.wex", ""},
      {"x.txt", "sub/*", "", "x", ""},
  };
  for (const Case& c : cases) {
    JobSettings s;
    s.OriginalName = c.original;
    s.EncryptedName = c.encrypted;
    s.DecryptedName = c.decrypted;
    DeriveStarNames(s);
    EXPECT_EQ(s.OriginalName, c.original);
    EXPECT_EQ(s.EncryptedName, c.wantEncrypted) << c.original << " " << c.encrypted;
    EXPECT_EQ(s.DecryptedName, c.wantDecrypted) << c.encrypted << " " << c.decrypted;
  }
}

}  // namespace
}  // namespace wex
