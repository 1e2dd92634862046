// The runs' block form of the keystream against EncodeByte and DecodeByte one byte at a time:
// the same bytes and the same StreamGen afterwards, for blocks of every awkward length and
// for a block split at any point, in both real types; and the checksum of the plain bytes
// that the blocks add up on the way.
#include "engine/keystream_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/checksum.h"
#include "engine/keystream.h"
#include "engine/real/real48.h"
#include "tests/engine/cipher_reals.h"

namespace wex {
namespace {

using testing::KeyOf;

template <class R>
class KeystreamBlockTest : public ::testing::Test {};
TYPED_TEST_SUITE(KeystreamBlockTest, testing::CipherReals);

std::vector<uint8_t> Pattern(std::size_t n) {
  std::vector<uint8_t> bytes(n);
  uint32_t seed = 77;
  for (uint8_t& b : bytes) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 23);
  return bytes;
}

TYPED_TEST(KeystreamBlockTest, BlocksGiveTheBytesAndTheStateOfByteByByte) {
  using R = TypeParam;
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{255},
                              std::size_t{256}, std::size_t{4099}}) {
    for (const bool decode : {false, true}) {
      CipherState<R> byByte = KeyOf<R>("block key");
      CipherState<R> inBlocks = byByte;
      const std::vector<uint8_t> in = Pattern(n);
      std::vector<uint8_t> expected(n), got(n, 0xEE);
      for (std::size_t i = 0; i < n; ++i)
        expected[i] = decode ? DecodeByte(byByte, in[i]) : EncodeByte(byByte, in[i]);
      // Split once in an uneven place, so that the state is handed over between blocks.
      const std::size_t cut = n / 3;
      const std::span<const uint8_t> all(in);
      // The sum of the plain bytes goes on from a start close to the wrap.
      const uint32_t start = 0xFFFFFF00u;
      uint32_t sum = start;
      if (decode) {
        sum = DecodeBlock(inBlocks, all.first(cut), got.data(), sum);
        sum = DecodeBlock(inBlocks, all.subspan(cut), got.data() + cut, sum);
      } else {
        sum = EncodeBlock(inBlocks, all.first(cut), got.data(), sum);
        sum = EncodeBlock(inBlocks, all.subspan(cut), got.data() + cut, sum);
      }
      EXPECT_EQ(got, expected) << "n = " << n << (decode ? " decode" : " encode");
      EXPECT_TRUE(inBlocks.StreamGen == byByte.StreamGen) << n;
      EXPECT_EQ(sum, AddToChecksum(start, decode ? expected : in)) << n;
    }
  }
}

// A StreamGen in [0, 1) of many binades: a generator value scaled down by a random power of
// two (exact; the software real's smallest values become 0).
template <class R>
R RandomGen(std::mt19937_64& rng) {
  R g = Frac(Sqrt(R(static_cast<int32_t>(rng() % 2000000000))) * R(int32_t{10000}));
  for (int halvings = static_cast<int>(rng() % 100); halvings > 0; --halvings) g = g * R(0.5f);
  return g;
}

TYPED_TEST(KeystreamBlockTest, OneStepFromAnyStartIsTheGeneralOperations) {
  using R = TypeParam;
  std::mt19937_64 rng(48);
  std::vector<R> starts = {R(int32_t{0}), R(0.5f), R(0.999999f), R(1e-30f)};
  for (int i = 0; i < 200000; ++i) starts.push_back(RandomGen<R>(rng));
  for (const R& g : starts) {
    CipherState<R> general;
    general.StreamGen = g;
    const int expected = NextKeystreamByte(general);
    StreamStepper<R> stepper(g);
    ASSERT_EQ(stepper.Next(), expected);
    ASSERT_TRUE(stepper.Gen() == general.StreamGen);
  }
}

TYPED_TEST(KeystreamBlockTest, ALongBlockStaysWithByteByByte) {
  using R = TypeParam;
  CipherState<R> byByte = KeyOf<R>("long block");
  CipherState<R> inBlocks = byByte;
  const std::vector<uint8_t> in = Pattern(std::size_t{1} << 18);
  std::vector<uint8_t> expected(in.size()), got(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) expected[i] = EncodeByte(byByte, in[i]);
  EncodeBlock(inBlocks, std::span<const uint8_t>(in), got.data());
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(inBlocks.StreamGen == byByte.StreamGen);
}

TYPED_TEST(KeystreamBlockTest, BlockInPlaceDecodesWhatItEncoded) {
  using R = TypeParam;
  const CipherState<R> key = KeyOf<R>("in place");
  const std::vector<uint8_t> plain = Pattern(1000);
  std::vector<uint8_t> bytes = plain;
  CipherState<R> writer = key;
  EncodeBlock(writer, std::span<const uint8_t>(bytes), bytes.data());
  EXPECT_NE(bytes, plain);
  CipherState<R> reader = key;
  DecodeBlock(reader, std::span<const uint8_t>(bytes), bytes.data());
  EXPECT_EQ(bytes, plain);
}

}  // namespace
}  // namespace wex
