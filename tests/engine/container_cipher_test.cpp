// Whole containers built in memory from the layout and the cipher order, as both editions'
// runs build them, and read back the way a reader classifies them.
#include "engine/container_cipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/checksum.h"
#include "engine/container.h"
#include "engine/environment.h"
#include "tests/engine/cipher_reals.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

using testing::KeyOf;
using testing::TestBytes;

// Lays out a container as plain header, check bytes (normal mode only), enciphered body, then
// enciphered checksum (normal mode only). The key's keystream position moves as it goes, yet
// callers pass the same key again for the next container, relying on StartContainerCipher to begin
// the keystream afresh.
template <class R>
std::vector<uint8_t> Encode(CipherState<R>& key, const std::vector<uint8_t>& original,
                            bool highSecurity, const std::string& path) {
  const PlainHeader header = MakePlainHeader(EnvironmentByte<R>(), highSecurity, path);
  std::vector<uint8_t> out(header.begin(), header.end());
  const std::optional<CheckBytes> check = StartContainerCipher(key, highSecurity);
  if (check) out.insert(out.end(), {check->First, check->Second});
  // EncodeBody works in place, so it gets a copy; the checksum below needs the plain bytes of the
  // original.
  std::vector<uint8_t> body = original;
  EncodeBody(key, std::span<uint8_t>(body));
  out.insert(out.end(), body.begin(), body.end());
  if (!highSecurity) {
    // The checksum is enciphered with the keystream where the body left it, so this has to follow
    // EncodeBody.
    const auto sum = EncodeChecksum(key, AddToChecksum(0, original));
    out.insert(out.end(), sum.begin(), sum.end());
  }
  return out;
}

// Both flags start as true because a high-security container holds neither check bytes nor a
// checksum; for one, they stay true without anything having been compared.
struct Decoded {
  PlainHeaderFindings findings;
  bool passwordRight = true;
  bool checksumRight = true;
  std::vector<uint8_t> body;
};

// Takes the mode from the header itself, not from the caller. Offsets are not checked against the
// size, so the container must be complete. A check byte mismatch is only recorded, and deciphering
// goes on.
template <class R>
Decoded Decode(CipherState<R>& key, const std::vector<uint8_t>& container) {
  Decoded d;
  PlainHeader header{};
  std::copy_n(container.begin(), kPlainHeaderSize, header.begin());
  d.findings = ClassifyPlainHeader(header, EnvironmentByte<R>());
  const bool high = d.findings.HighSecurity;
  std::size_t at = kPlainHeaderSize;
  const std::optional<CheckBytes> expected = StartContainerCipher(key, high);
  if (!high) {
    const CheckBytes stored{container[at], container[at + 1]};
    at += kCheckBytesSize;
    d.passwordRight = stored == *expected;
  }
  // Removes the fixed parts from the size: 123 bytes in normal mode, or 117 in high security,
  // leave a body of 100.
  const int64_t length = BodyLength(static_cast<int64_t>(container.size()), high);
  d.body.assign(container.begin() + at, container.begin() + at + length);
  DecodeBody(key, std::span<uint8_t>(d.body));
  at += length;
  if (!high) {
    const std::array<uint8_t, 4> stored = {container[at], container[at + 1], container[at + 2],
                                           container[at + 3]};
    // Must come after DecodeBody, which leaves the keystream at the checksum's position and
    // supplies the plain bytes to add up.
    d.checksumRight = DecodeChecksum(key, stored) == AddToChecksum(0, d.body);
  }
  return d;
}

template <class R>
class ContainerCipherTest : public ::testing::Test {};
TYPED_TEST_SUITE(ContainerCipherTest, testing::CipherReals);

TYPED_TEST(ContainerCipherTest, SizesAndRoundTripInBothModes) {
  using R = TypeParam;
  struct Case {
    std::size_t size;
    bool high;
    std::size_t containerSize;
  };
  // The header takes 17 bytes; normal mode adds 2 check bytes and a 4-byte checksum, hence 23 for
  // an empty body.
  const Case cases[] = {
      {0, false, 23}, {0, true, 17}, {100, false, 123}, {100, true, 117}, {70000, false, 70023}};
  CipherState<R> key = KeyOf<R>("round trip");
  for (const Case& c : cases) {
    const std::vector<uint8_t> original = TestBytes(c.size, 7);
    const std::vector<uint8_t> container = Encode(key, original, c.high, "/docs/LETTER.TXT");
    EXPECT_EQ(container.size(), c.containerSize);
    EXPECT_EQ(ContainerSize(static_cast<int64_t>(c.size), c.high),
              static_cast<int64_t>(c.containerSize));
    const Decoded d = Decode(key, container);
    EXPECT_TRUE(d.findings.EnvironmentMatches);
    EXPECT_TRUE(d.findings.MagicMatches);
    EXPECT_EQ(d.findings.HighSecurity, c.high);
    // The directories are dropped and the ten characters left are padded with spaces to twelve.
    EXPECT_EQ(d.findings.StoredName, "LETTER.TXT  ");
    EXPECT_TRUE(d.passwordRight);
    EXPECT_TRUE(d.checksumRight);
    EXPECT_EQ(d.body, original) << c.size << (c.high ? " high" : " normal");
  }
}

TYPED_TEST(ContainerCipherTest, SameFileAndKeyGiveTheSameContainer) {
  using R = TypeParam;
  CipherState<R> key = KeyOf<R>("twice");
  const std::vector<uint8_t> original = TestBytes(300, 1);
  const std::vector<uint8_t> first = Encode(key, original, false, "a.txt");
  EXPECT_EQ(Encode(key, original, false, "a.txt"), first);
  // Cuts out the body alone: 17 + 2 bytes before it, 4 after it.
  EXPECT_NE(std::vector<uint8_t>(first.begin() + 19, first.end() - 4), original);
}

TYPED_TEST(ContainerCipherTest, WrongPasswordFailsTheCheckBytes) {
  using R = TypeParam;
  CipherState<R> writer = KeyOf<R>("right");
  const std::vector<uint8_t> container = Encode(writer, TestBytes(50, 3), false, "a");
  // Near misses in case, length and a trailing space. Two check bytes have only 65,536 values, so
  // some wrong passwords must match by chance; an entry added here has to be one that does not.
  for (const char* wrong : {"wrong", "Right", "righ", "right "}) {
    CipherState<R> reader = KeyOf<R>(wrong);
    EXPECT_FALSE(Decode(reader, container).passwordRight) << wrong;
  }
}

TYPED_TEST(ContainerCipherTest, AlteredBodyFailsTheChecksum) {
  using R = TypeParam;
  CipherState<R> key = KeyOf<R>("intact");
  std::vector<uint8_t> container = Encode(key, TestBytes(64, 5), false, "a");
  // The container has 64 + 23 = 87 bytes, so these are the first body byte, one in the middle, and
  // the last at 82.
  for (const std::size_t at : {std::size_t{19}, std::size_t{50}, container.size() - 5}) {
    std::vector<uint8_t> altered = container;
    altered[at] ^= 0x01;
    const Decoded d = Decode(key, altered);
    EXPECT_TRUE(d.passwordRight);
    EXPECT_FALSE(d.checksumRight) << at;
  }
}

TYPED_TEST(ContainerCipherTest, BodyStartsAfter31StepsInNormalAnd29InHighSecurity) {
  using R = TypeParam;
  CipherState<R> key = KeyOf<R>("positions");
  const std::vector<uint8_t> original = {42};
  for (const bool high : {false, true}) {
    const std::vector<uint8_t> container = Encode(key, original, high, "a");
    // Encode has already moved the key's generator on, so the copy is restarted before its steps
    // are counted.
    CipherState<R> manual = key;
    RestartKeystream(manual);
    for (int i = 0; i < (high ? 29 : 31); ++i) StepStreamGen(manual);
    EXPECT_EQ(container[high ? 17 : 19], EncodeByte(manual, 42)) << high;
  }
}

TYPED_TEST(ContainerCipherTest, ChecksumWrapsAt32BitsBeforeEnciphering) {
  using R = TypeParam;
  const std::vector<uint8_t> block(65536, 255);
  uint32_t sum = 0;
  const std::size_t total = 16'843'010;  // 255 x 16,843,010 = 4,294,967,550 = 2^32 + 254
  // Makes 257 full blocks and a last one of 258 bytes, carrying the sum from one to the next.
  for (std::size_t done = 0; done < total; done += block.size()) {
    const std::size_t n = std::min(block.size(), total - done);
    sum = AddToChecksum(sum, std::span<const uint8_t>(block.data(), n));
  }
  EXPECT_EQ(sum, 254u);
  CipherState<R> key = KeyOf<R>("wrap");
  CipherState<R> bytewise = key;
  const std::array<uint8_t, 4> encoded = EncodeChecksum(key, sum);
  // The low byte goes first. A braced list is evaluated left to right, so the calls draw keystream
  // bytes in the stored order.
  EXPECT_EQ(encoded, (std::array<uint8_t, 4>{EncodeByte(bytewise, 254), EncodeByte(bytewise, 0),
                                             EncodeByte(bytewise, 0), EncodeByte(bytewise, 0)}));
}

}  // namespace
}  // namespace wex
