// The sealed container's plain header and its accepted parameters.
#include <gtest/gtest.h>

#include "engine/container.h"
#include "engine/environment.h"
#include "engine/sealed/sealed_format.h"
#include "tests/engine/sealed/sealed_fixture.h"

namespace wex {
namespace {

using test::Bytes;
using test::Seal;

// The first byte is passed to DescribeEnvironment, which must name a version of its own for it,
// 3.0.
TEST(SealedHeader, ReadsAsAnotherVersionToAVersion21Reader) {
  const std::vector<uint8_t> c = Seal("pw", "letter.txt", Bytes("text"));
  ASSERT_GE(c.size(), kSealedHeaderSize);
  EXPECT_EQ(c[0], 0x63);
  EXPECT_EQ(DescribeEnvironment(kCryptedFileLabel, c[0]),
            "crypted file        : version 3.0, with 80387+ processor");
  EXPECT_EQ(std::string(c.begin() + 1, c.begin() + 4), "Wex");
  EXPECT_EQ(c[4], 2);
  // Nothing of the real name stands in the plain header.
  EXPECT_EQ(std::string(c.begin() + 5, c.begin() + 17), std::string(12, ' '));
  // The search runs over the whole container, so it also shows that the name message does not
  // carry the name in the clear.
  EXPECT_EQ(std::string(c.begin(), c.end()).find("letter"), std::string::npos);
  // In order from byte 33: suite, flags, memory as a power of two in KiB, passes, lanes, and chunk
  // size as a power of two. Here 13 is 8 MiB and 16 is 65536 bytes.
  const uint8_t parameters[] = {1, 0, 13, 1, 1, 16};
  EXPECT_TRUE(std::equal(std::begin(parameters), std::end(parameters), c.begin() + 33));
}

// Equal inputs give equal sizes, since the size depends on the length of the content alone. The
// comparisons below ask for at least one differing byte in a range, not for a difference in every
// byte.
TEST(SealedHeader, TheSameFileTwiceGivesTwoContainers) {
  const std::vector<uint8_t> a = Seal("pw", "a", Bytes("same text"));
  const std::vector<uint8_t> b = Seal("pw", "a", Bytes("same text"));
  ASSERT_EQ(a.size(), b.size());
  // A fresh salt and a fresh stream header each time: nothing after the fixed fields repeats.
  EXPECT_FALSE(std::equal(a.begin() + kSaltOffset, a.begin() + kParametersOffset,
                          b.begin() + kSaltOffset));
  EXPECT_FALSE(std::equal(a.begin() + kSealedHeaderSize, a.end(), b.begin() + kSealedHeaderSize));
}

// The number of chunks is the size divided by 65536, rounded down, plus one, and each adds 17
// bytes. For 131073 that is 2 + 1 = 3 chunks, the last holding one byte.
TEST(SealedHeader, SizeIsTheHeaderTheNameAndOneTagPerChunk) {
  const struct {
    std::size_t plain;
    std::size_t container;
  } cases[] = {
      {0, 95 + 273 + 17},
      {1, 95 + 273 + 17 + 1},
      {65535, 95 + 273 + 17 + 65535},
      {65536, 95 + 273 + 2 * 17 + 65536},  // a whole chunk, then an empty final one
      {131073, 95 + 273 + 3 * 17 + 131073},
  };
  // The computed size and the length of a container really sealed are held to the same number, so
  // neither can change without the other.
  for (const auto& c : cases) {
    EXPECT_EQ(SealedContainerSize(c.plain), c.container) << c.plain;
    EXPECT_EQ(Seal("pw", "n", test::PatternBytes(c.plain)).size(), c.container) << c.plain;
  }
}

TEST(SealedParametersTest, OnlyTheAcceptedRangesAreTaken) {
  // Each case changes one field of parameters that are otherwise accepted, so a refusal can be
  // laid to that field.
  const auto with = [](auto change) {
    SealedParameters p = ParametersFor(kDefaultKeyCost);
    change(p);
    return AcceptedParameters(p);
  };
  // The unchanged parameters must pass first, or the refusals below would prove nothing.
  EXPECT_TRUE(with([](SealedParameters&) {}));
  EXPECT_TRUE(with([](SealedParameters& p) { p.MemoryLog2KiB = 13; }));  // 8 MiB
  EXPECT_TRUE(with([](SealedParameters& p) { p.MemoryLog2KiB = 20; }));  // 1 GiB
  EXPECT_TRUE(with([](SealedParameters& p) { p.Passes = 1; }));
  EXPECT_TRUE(with([](SealedParameters& p) { p.Passes = 10; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.MemoryLog2KiB = 12; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.MemoryLog2KiB = 21; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.MemoryLog2KiB = 26; }));  // 64 GiB
  EXPECT_FALSE(with([](SealedParameters& p) { p.Passes = 0; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.Passes = 11; }));
  // These four fields have no range: the header written above holds suite 1, flags 0, one lane and
  // 16 for the chunk size, and the values tried here are refused.
  EXPECT_FALSE(with([](SealedParameters& p) { p.Suite = 2; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.Flags = 1; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.Lanes = 2; }));
  EXPECT_FALSE(with([](SealedParameters& p) { p.ChunkLog2 = 17; }));
}

// Memory is compared in bytes: a stored 18 is 2^18 KiB, or 2^28 bytes. The high security cost sits
// at the upper memory limit, the least cost at the lower.
TEST(SealedParametersTest, TheProgramsCostsAreTheDocumentedOnes) {
  EXPECT_EQ(KeyMemoryBytes(kDefaultKeyCost), 256u << 20);
  EXPECT_EQ(kDefaultKeyCost.Passes, 3);
  EXPECT_EQ(KeyMemoryBytes(kHighSecurityKeyCost), 1u << 30);
  EXPECT_EQ(kHighSecurityKeyCost.Passes, 4);
  EXPECT_EQ(KeyMemoryBytes(kLeastKeyCost), 8u << 20);
}

}  // namespace
}  // namespace wex
