/*
 * Follows key setup from the angle of a single password character, through the two sums of cosines
 * and sines, to the finished permutation tables and generators. Typed tests repeat this for each
 * type in CipherReals and compare reals with exact equality, so the order of operations matters as
 * much as the formula. The last tests cover what happens to an existing key when a second setup
 * succeeds or is refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/cipher.h"
#include "tests/engine/cipher_reals.h"

namespace wex {
namespace {

using testing::KeyOf;
using testing::SameKey;

TEST(KeyAngle, WrapsModulo65536IntoSigned16Bits) {
  struct Case {
    int c, factor, position, angle;
  };
  // The product of character, factor and 1-based position is reduced to 16 bits and read as
  // signed. 164 * 20 * 10 = 32800 is just past 32767 and so turns negative, while 650250 needs ten
  // subtractions of 65536.
  const Case cases[] = {
      {122, 10, 30, -28936},  // 36600 - 65536
      {255, 20, 15, 10964},   // 76500 - 65536
      {200, 20, 10, -25536},  // 40000 - 65536
      {255, 10, 255, -5110},  // 650250 - 10 * 65536
      {97, 20, 1, 1940},     {0, 20, 7, 0}, {1, 10, 1, 10}, {164, 20, 10, 32800 - 65536},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyAngle(static_cast<uint8_t>(c.c), c.factor, c.position), c.angle)
        << c.c << " x " << c.factor << " x " << c.position;
}

template <class R>
class KeySetupTest : public ::testing::Test {};
TYPED_TEST_SUITE(KeySetupTest, testing::CipherReals);

TYPED_TEST(KeySetupTest, PasswordTermsOfBothHalves) {
  using R = TypeParam;
  struct Case {
    std::string password;
    std::vector<int> cosAngles;  // first half, in order
    std::vector<int> sinAngles;  // second half, in order
  };
  // Cosine terms use factor 20 and sine terms factor 10, with positions counted from the start of
  // the password in both halves. In "abc" the middle b is at position 2 and gives 98 * 20 * 2 as a
  // cosine angle and 98 * 10 * 2 as a sine angle. The two long passwords push some products past
  // 32767, so their angles wrap.
  const std::vector<Case> cases = {
      {"Q", {81 * 20}, {81 * 10}},                      // one character feeds both halves
      {"abc", {97 * 20, 98 * 40}, {98 * 20, 99 * 30}},  // the middle one too
      {"abcd", {97 * 20, 98 * 40}, {99 * 30, 100 * 40}},
      {std::string(29, 'A') + "z",
       {1300, 2600, 3900, 5200, 6500, 7800, 9100, 10400, 11700, 13000, 14300, 15600, 16900, 18200,
        19500},
       {10400, 11050, 11700, 12350, 13000, 13650, 14300, 14950, 15600, 16250, 16900, 17550, 18200,
        18850, -28936}},
      {std::string(15, '\xff'),
       {5100, 10200, 15300, 20400, 25500, 30600, -29836, -24736},
       {20400, 22950, 25500, 28050, 30600, -32386, -29836, -27286}},
  };
  for (const Case& c : cases) {
    // The sums start from the seeds and add the terms in password order; another order could round
    // differently and fail the exact comparison.
    R shuffle(ShuffleSeed), stream(StreamSeed);
    for (const int a : c.cosAngles) shuffle = shuffle + Cos(R(int32_t{a}));
    for (const int a : c.sinAngles) stream = stream + Sin(R(int32_t{a}));
    const PasswordSums<R> sums = SumPasswordTerms<R>(c.password);
    EXPECT_TRUE(sums.Shuffle == shuffle) << c.password;
    EXPECT_TRUE(sums.Stream == stream) << c.password;
  }
}

TYPED_TEST(KeySetupTest, PermutationInvariantsForEveryPassword) {
  using R = TypeParam;
  // The list spans both length extremes, 1 and 255, and bytes above 0x7F, which would become
  // negative if they were handled as signed char.
  const std::vector<std::string> passwords = {"a",
                                              "b",
                                              "ab",
                                              "abc",
                                              "secret",
                                              "Tr0ub4dor&3",
                                              "password with blanks",
                                              std::string(30, 'z'),
                                              std::string(255, '\xff'),
                                              std::string(1, '\x01'),
                                              "\x84\x94\x81\xE1 CP437",
                                              std::string(29, 'A') + "z"};
  const R zero(int32_t{0}), one(int32_t{1});
  std::set<std::array<uint8_t, 512>> tables;
  for (const std::string& password : passwords) {
    const CipherState<R> s = KeyOf<R>(password);
    std::array<bool, 256> seen{};
    // 256 inputs that reach all 256 outputs make ForwardPerm a permutation; InversePerm must then
    // undo it for each value.
    for (int i = 0; i < 256; ++i) seen[s.ForwardPerm(i)] = true;
    for (int i = 0; i < 256; ++i) {
      EXPECT_TRUE(seen[i]) << password << ": ForwardPerm misses " << i;
      EXPECT_EQ(s.InversePerm(s.ForwardPerm(i)), i) << password;
    }
    EXPECT_TRUE(zero <= s.StreamGen && s.StreamGen < one) << password;
    // Right after setup the saved generator equals the running one, which is what lets a keystream
    // be restarted from the beginning.
    EXPECT_TRUE(s.SavedStreamGen == s.StreamGen) << password;
    EXPECT_TRUE(zero <= s.ShuffleGen && s.ShuffleGen < one) << password;
    EXPECT_EQ(s.Password.View(), password);
    // The set drops duplicates, so its size falls below the number of passwords if two of them
    // lead to the same table.
    tables.insert(s.CipherTable);
  }
  EXPECT_EQ(tables.size(), passwords.size()) << "two passwords gave the same table";
}

TYPED_TEST(KeySetupTest, SettingsOverloadSetsPasswordSetAndKeepsAWorkingCopy) {
  using R = TypeParam;
  JobSettings settings;
  settings.Password = "batch key";
  CipherState<R> s;
  ASSERT_EQ(SetupKey(s, settings), KeySetupResult::kKeySet);
  EXPECT_TRUE(settings.PasswordSet);
  EXPECT_TRUE(SameKey(s, KeyOf<R>("batch key")));
  // Blanking overwrites the nine characters with nine blanks and keeps the length. The password in
  // the settings survives because the state holds its own copy.
  BlankWorkingPassword(s);
  EXPECT_EQ(s.Password.View(), "         ");
  EXPECT_EQ(settings.Password, "batch key");
}

TYPED_TEST(KeySetupTest, ANewPasswordReplacesTheWholeKey) {
  using R = TypeParam;
  CipherState<R> s = KeyOf<R>("first");
  // Moves the generator off its starting value, so that the comparison below also shows setup
  // resetting it.
  StepStreamGen(s);
  ASSERT_EQ(SetupKey(s, std::string_view("second")), KeySetupResult::kKeySet);
  EXPECT_TRUE(SameKey(s, KeyOf<R>("second")));
}

TYPED_TEST(KeySetupTest, LogarithmOfZeroLeavesThePreviousKeyInForce) {
  using R = TypeParam;
  struct Case {
    const char* what;
    PasswordSums<R> sums;
  };
  // Setup takes logarithms of values built from these two fractions, and a fraction of zero has
  // none. 0.25 * 1000 = 250 and 0.75 * 100 = 75 are exact, so quarters hit zero just as whole
  // numbers do. The other sum in each row is usable, which ties the refusal to the one under test.
  const Case cases[] = {
      {"frac(ShuffleGen x 1000) = 0", {R(int32_t{1}), R(0.3f)}},
      {"frac(ShuffleGen x 1000) = 0, negative", {R(int32_t{-2}), R(0.3f)}},
      {"frac(ShuffleGen x 1000) = 0, quarter", {R(0.25f), R(0.3f)}},
      {"frac(StreamGen x 100) = 0", {R(0.3f), R(int32_t{1})}},
      {"frac(StreamGen x 100) = 0, negative", {R(0.3f), R(int32_t{-3})}},
      {"frac(StreamGen x 100) = 0, quarter", {R(0.3f), R(0.75f)}},
  };
  CipherState<R> s = KeyOf<R>("previous");
  StepStreamGen(s);  // mid-run: the key's generators must stay exactly as they are
  const CipherState<R> before = s;
  for (const Case& c : cases) {
    EXPECT_EQ(SetupKeyFromSums(s, c.sums), KeySetupResult::kPasswordUnusable) << c.what;
    EXPECT_TRUE(SameKey(s, before)) << c.what;
  }
  // sums a key can be built from
  EXPECT_EQ(SetupKeyFromSums(s, PasswordSums<R>{R(0.3f), R(0.7f)}), KeySetupResult::kKeySet);
  // Shows that the same state does change once the sums are usable, so the unchanged comparisons
  // above are not vacuous.
  EXPECT_NE(s.CipherTable, before.CipherTable);
}

}  // namespace
}  // namespace wex
