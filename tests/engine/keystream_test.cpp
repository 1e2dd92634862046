/*
 * Checks how the stream generator advances while bytes, longs and header rounds pass through the
 * cipher. Tests copy a keyed state and run the operation on one copy and plain steps or
 * single-byte calls on another, then compare outputs and StreamGen exactly. Encoder and decoder
 * stay in step only if both consume the same number of generator steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/cipher.h"
#include "tests/engine/cipher_reals.h"

namespace wex {
namespace {

using testing::KeyOf;

template <class R>
class KeystreamTest : public ::testing::Test {};
TYPED_TEST_SUITE(KeystreamTest, testing::CipherReals);

// Takes the state by value, so the caller's state stays where it was.
template <class R>
CipherState<R> Stepped(CipherState<R> s, int steps) {
  for (int i = 0; i < steps; ++i) StepStreamGen(s);
  return s;
}

TYPED_TEST(KeystreamTest, DecodeAfterEncodeGivesEveryByteBack) {
  using R = TypeParam;
  for (const char* password : {"a", "secret", "\xff\xfe\xfd"}) {
    const CipherState<R> start = Stepped(KeyOf<R>(password), 7);
    std::array<bool, 256> seen{};
    // Both copies restart from the same state for each byte, because coding a byte advances the
    // generator. With the state fixed, encoding must map the 256 inputs onto 256 different
    // outputs, or decoding would be ambiguous.
    for (int b = 0; b < 256; ++b) {
      CipherState<R> encoder = start;
      CipherState<R> decoder = start;
      const uint8_t v = EncodeByte(encoder, static_cast<uint8_t>(b));
      EXPECT_EQ(DecodeByte(decoder, v), b) << password;
      EXPECT_TRUE(encoder.StreamGen == decoder.StreamGen);
      seen[v] = true;
    }
    for (int v = 0; v < 256; ++v) EXPECT_TRUE(seen[v]) << "EncodeByte never gives " << v;
  }
}

TYPED_TEST(KeystreamTest, EachByteTakesOneStep) {
  using R = TypeParam;
  CipherState<R> s = KeyOf<R>("steps");
  const CipherState<R> start = s;
  EncodeByte(s, 1);
  EXPECT_TRUE(s.StreamGen == Stepped(start, 1).StreamGen);
  DecodeByte(s, 1);
  EXPECT_TRUE(s.StreamGen == Stepped(start, 2).StreamGen);
  EXPECT_TRUE(s.SavedStreamGen == start.SavedStreamGen);
  // Coding leaves SavedStreamGen alone, so a restart returns to the state before the first byte.
  RestartKeystream(s);
  EXPECT_TRUE(s.StreamGen == start.SavedStreamGen);
}

TYPED_TEST(KeystreamTest, LongsGoLowestByteFirstThroughEncodeByte) {
  using R = TypeParam;
  const CipherState<R> start = KeyOf<R>("longs");
  for (const int32_t value : {0, 1, -1, 254, 0x12345678, INT32_MIN, INT32_MAX}) {
    CipherState<R> s = start;
    const std::array<uint8_t, 4> encoded = EncodeLong(s, value);
    EXPECT_TRUE(s.StreamGen == Stepped(start, 4).StreamGen);

    CipherState<R> bytewise = start;
    // Unsigned bits make the shifts well defined for negative values. 0x12345678 is encoded as
    // 0x78, 0x56, 0x34, 0x12, each byte taking one step.
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(encoded[i], EncodeByte(bytewise, static_cast<uint8_t>(bits >> (8 * i)))) << value;

    CipherState<R> reader = start;
    EXPECT_EQ(DecodeLong(reader, encoded), value);
    EXPECT_TRUE(reader.StreamGen == s.StreamGen);
  }
}

TYPED_TEST(KeystreamTest, HeaderRoundsCheckBytesAfterRounds10And20) {
  using R = TypeParam;
  const CipherState<R> start = KeyOf<R>("header");

  CipherState<R> normal = start;
  const std::optional<CheckBytes> check = RunHeaderRounds(normal, false);
  ASSERT_TRUE(check.has_value());
  // A check byte is an encoded zero and costs a step of its own: 10 + 1 + 10 + 1 + 9 = 31.
  CipherState<R> manual = Stepped(start, 10);
  EXPECT_EQ(check->First, EncodeByte(manual, 0));
  manual = Stepped(manual, 10);
  EXPECT_EQ(check->Second, EncodeByte(manual, 0));
  manual = Stepped(manual, 9);
  EXPECT_TRUE(normal.StreamGen == manual.StreamGen);
  EXPECT_TRUE(normal.StreamGen == Stepped(start, 31).StreamGen);

  // High security produces no check bytes and so takes only the 29 plain steps; the data that
  // follows therefore starts at a different keystream position than in normal mode.
  CipherState<R> high = start;
  EXPECT_FALSE(RunHeaderRounds(high, true).has_value());
  EXPECT_TRUE(high.StreamGen == Stepped(start, 29).StreamGen);
}

TYPED_TEST(KeystreamTest, ShuffleAndStreamStepsStayInUnitInterval) {
  using R = TypeParam;
  CipherState<R> s = KeyOf<R>("unit");
  const R zero(int32_t{0}), one(int32_t{1});
  for (int i = 0; i < 1000; ++i) {
    StepStreamGen(s);
    StepShuffleGen(s);
    // The interval is half open: a step that rounded up to exactly 1 would fail here.
    ASSERT_TRUE(zero <= s.StreamGen && s.StreamGen < one) << i;
    ASSERT_TRUE(zero <= s.ShuffleGen && s.ShuffleGen < one) << i;
  }
}

}  // namespace
}  // namespace wex
