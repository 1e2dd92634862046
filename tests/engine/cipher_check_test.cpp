// The arithmetic and shuffle check vectors of the Extended build, which pin down the square
// root, the products and frac and trunc of the 80-bit format, and frozen keys that pin down
// the seeds and the correctly rounded sin, cos and ln: every container written before must
// decode after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "engine/checksum.h"
#include "engine/cipher.h"
#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/environment.h"
#include "engine/keystream_block.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex {
namespace {

TEST(ExtendedCipherCheck, TwelveStreamStepsFromOneHalf) {
  CipherState<Extended> s;
  s.StreamGen = Extended(0.5L);
  std::vector<int> k;
  for (int i = 0; i < 12; ++i) k.push_back(NextKeystreamByte(s));
  EXPECT_EQ(k, (std::vector<int>{17, 18, 95, 240, 14, 247, 27, 153, 149, 171, 208, 136}));
}

TEST(ExtendedCipherCheck, ShuffleFromOneHalf) {
  CipherState<Extended> s;
  s.ShuffleGen = Extended(0.5L);
  ShuffleTable(s);
  const std::array<int, 12> start = {27, 197, 182, 142, 212, 76, 78, 170, 109, 238, 6, 223};
  const std::array<int, 4> end = {63, 240, 232, 102};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(s.ForwardPerm(i), start[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.ForwardPerm(252 + i), end[i]) << 252 + i;
  for (int i = 0; i < 256; ++i) EXPECT_EQ(s.InversePerm(s.ForwardPerm(i)), i);
}

TEST(ExtendedCipherCheck, ShiftThenSubstituteAndBack) {
  // From StreamGen 0.5 the first keystream byte is 17.
  CipherState<Extended> s;
  for (int i = 0; i < 256; ++i) {
    s.CipherTable[kForwardPermOffset + i] = static_cast<uint8_t>(255 - i);
    s.CipherTable[kInversePermOffset + 255 - i] = static_cast<uint8_t>(i);
  }
  struct Case {
    int plain, cipher;
  };
  for (const Case c :
       {Case{0, 255 - 17}, Case{238, 255 - 255}, Case{239, 255 - 0}, Case{250, 255 - 11}}) {
    s.StreamGen = Extended(0.5L);
    EXPECT_EQ(EncodeByte(s, static_cast<uint8_t>(c.plain)), c.cipher) << c.plain;
    s.StreamGen = Extended(0.5L);
    EXPECT_EQ(DecodeByte(s, static_cast<uint8_t>(c.cipher)), c.plain) << c.cipher;
  }
}

TEST(ExtendedCipherCheck, SeedsAreFrozen) {
  EXPECT_EQ(ShuffleSeed, 0.367879450321197509765625f);
  EXPECT_EQ(StreamSeed, 0.1415926516056060791015625f);
  EXPECT_TRUE(Extended(ShuffleSeed) == Extended(0.367879450321197509765625L));
  EXPECT_TRUE(Extended(StreamSeed) == Extended(0.1415926516056060791015625L));
}

// The normal-mode container of the five bytes "Hello" stored as hello.txt, under the key
// of `s`.
template <class R>
std::vector<uint8_t> NormalModeContainerOfHello(CipherState<R>& s) {
  const std::vector<uint8_t> body = {'H', 'e', 'l', 'l', 'o'};
  const PlainHeader header = MakePlainHeader(EnvironmentByte<R>(), false, "hello.txt");
  std::vector<uint8_t> container(header.begin(), header.end());
  const std::optional<CheckBytes> check = StartContainerCipher(s, false);
  container.insert(container.end(), {check->First, check->Second});
  std::vector<uint8_t> enciphered = body;
  EncodeBody(s, std::span<uint8_t>(enciphered));
  container.insert(container.end(), enciphered.begin(), enciphered.end());
  const std::array<uint8_t, 4> sum = EncodeChecksum(s, AddToChecksum(0, body));
  container.insert(container.end(), sum.begin(), sum.end());
  return container;
}

// Recorded from the Extended build when its format was fixed, with sin, cos and ln correctly
// rounded. A difference means that containers written before can no longer be read: seeds,
// sin, cos, ln or the order of the arithmetic have changed.
TEST(ExtendedCipherCheck, FrozenKeyAndContainer) {
  CipherState<Extended> s;
  ASSERT_EQ(SetupKey(s, std::string_view("Wexil")), KeySetupResult::kKeySet);
  EXPECT_TRUE(s.SavedStreamGen == Extended(0xc.d3aef9240b81fp-6L));
  const std::array<int, 16> forward = {96,  108, 4,   122, 242, 231, 79, 24,
                                       100, 140, 124, 133, 46,  6,   59, 82};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.ForwardPerm(i), forward[i]) << i;

  EXPECT_EQ(NormalModeContainerOfHello(s),
            (std::vector<uint8_t>{0x47, 0x57, 0x65, 0x78, 0x00, 0x68, 0x65, 0x6C, 0x6C, 0x6F,
                                  0x2E, 0x74, 0x78, 0x74, 0x20, 0x20, 0x20, 0x43, 0xD4, 0x3E,
                                  0x94, 0x03, 0x12, 0x8E, 0xDD, 0x6B, 0x44, 0x37}));
}

// Passwords whose key needs a result lying next to a rounding midpoint: "3h" needs cos(1020),
// 0.494 ulp from its rounded value, "l" a logarithm 0.49997 ulp from it. An evaluation that is
// only faithful rounds these the other way and gets a different key.
struct FrozenKey {
  const char* password;
  long double savedStreamGen;
  std::array<int, 16> forward;
};

TEST(ExtendedCipherCheck, FrozenKeysOfPasswordsWithHardRoundings) {
  const FrozenKey keys[] = {
      {"3h", 0xf.1bca64cd0ce174p-5L,
       {217, 13, 12, 244, 228, 66, 167, 70, 29, 157, 172, 255, 243, 221, 197, 103}},
      {"l", 0xf.1c13268483e48dep-7L,
       {235, 103, 168, 209, 211, 30, 127, 23, 115, 100, 149, 174, 182, 173, 61, 28}},
  };
  for (const FrozenKey& key : keys) {
    CipherState<Extended> s;
    ASSERT_EQ(SetupKey(s, std::string_view(key.password)), KeySetupResult::kKeySet);
    EXPECT_TRUE(s.SavedStreamGen == Extended(key.savedStreamGen)) << key.password;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s.ForwardPerm(i), key.forward[i]) << key.password << i;
  }
}

TEST(Real48CipherCheck, FrozenKeysOfPasswordsWithHardRoundings) {
  const struct {
    const char* password;
    std::array<uint8_t, 6> savedStreamGen;
    std::array<int, 16> forward;
  } keys[] = {
      {"3h", {0x7F, 0xB5, 0x2A, 0x2B, 0x56, 0x73},
       {217, 16, 31, 170, 136, 178, 9, 118, 168, 7, 174, 42, 162, 146, 28, 76}},
      {"l", {0x7D, 0x8C, 0xD9, 0xE1, 0x4D, 0x6E},
       {235, 87, 175, 45, 59, 224, 236, 25, 98, 23, 56, 207, 220, 30, 251, 92}},
  };
  for (const auto& key : keys) {
    CipherState<Real48> s;
    ASSERT_EQ(SetupKey(s, std::string_view(key.password)), KeySetupResult::kKeySet);
    EXPECT_EQ(s.SavedStreamGen.Bytes(), key.savedStreamGen) << key.password;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s.ForwardPerm(i), key.forward[i]) << key.password << i;
  }
}

// The same for the software real of wexlite, whose containers (environment byte 0x44)
// depend on its own rounding and series.
TEST(Real48CipherCheck, FrozenKeyAndContainer) {
  CipherState<Real48> s;
  ASSERT_EQ(SetupKey(s, std::string_view("Wexil")), KeySetupResult::kKeySet);
  EXPECT_EQ(s.SavedStreamGen.Bytes(), (std::array<uint8_t, 6>{0x7E, 0x40, 0x35, 0x32, 0x1E, 0x32}));
  const std::array<int, 16> forward = {96,  92,  165, 144, 8,   68, 199, 105,
                                       111, 118, 156, 25,  227, 72, 181, 157};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.ForwardPerm(i), forward[i]) << i;

  EXPECT_EQ(NormalModeContainerOfHello(s),
            (std::vector<uint8_t>{0x44, 0x57, 0x65, 0x78, 0x00, 0x68, 0x65, 0x6C, 0x6C, 0x6F,
                                  0x2E, 0x74, 0x78, 0x74, 0x20, 0x20, 0x20, 0x04, 0xBA, 0x5C,
                                  0x58, 0xCB, 0xD2, 0xF0, 0x26, 0x09, 0x16, 0xCE}));
}

// A long body under a frozen key: a million keystream steps in each direction, so that a
// faster generator step, integer part or body loop that differed from the one the format
// was fixed with in a single rounding, anywhere along the way, shows here. The digest is
// FNV-1a over the output bytes; recorded from the builds that fixed the format.
template <class R>
uint64_t DigestOfLongBody(bool decode, bool inBlocks = false) {
  CipherState<R> s;
  EXPECT_EQ(SetupKey(s, std::string_view("Wexil long body")), KeySetupResult::kKeySet);
  StartContainerCipher(s, false);
  std::vector<uint8_t> body(std::size_t{1} << 20);
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
  if (inBlocks) {
    // As the runs go: blocks of the buffers' size, in place.
    for (std::size_t at = 0; at < body.size(); at += 65535) {
      const std::span<uint8_t> block =
          std::span<uint8_t>(body).subspan(at, std::min<std::size_t>(65535, body.size() - at));
      if (decode) {
        DecodeBlock(s, block, block.data());
      } else {
        EncodeBlock(s, block, block.data());
      }
    }
  } else if (decode) {
    DecodeBody(s, std::span<uint8_t>(body));
  } else {
    EncodeBody(s, std::span<uint8_t>(body));
  }
  uint64_t digest = 0xcbf29ce484222325u;
  for (const uint8_t b : body) digest = (digest ^ b) * 0x100000001b3u;
  return digest;
}

TEST(ExtendedCipherCheck, FrozenLongBody) {
  EXPECT_EQ(DigestOfLongBody<Extended>(false), 0x6d8d2b8abfeb71cfu);
  EXPECT_EQ(DigestOfLongBody<Extended>(true), 0x9036ab29d00c87f4u);
  EXPECT_EQ(DigestOfLongBody<Extended>(false, true), 0x6d8d2b8abfeb71cfu);
  EXPECT_EQ(DigestOfLongBody<Extended>(true, true), 0x9036ab29d00c87f4u);
}

TEST(Real48CipherCheck, FrozenLongBody) {
  EXPECT_EQ(DigestOfLongBody<Real48>(false), 0xba012a86a8e1bd6du);
  EXPECT_EQ(DigestOfLongBody<Real48>(true), 0x70a9c6e9b7b21b60u);
  EXPECT_EQ(DigestOfLongBody<Real48>(false, true), 0xba012a86a8e1bd6du);
  EXPECT_EQ(DigestOfLongBody<Real48>(true, true), 0x70a9c6e9b7b21b60u);
}

}  // namespace
}  // namespace wex
