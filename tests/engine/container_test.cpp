/*
 * Checks the fixed layout and size arithmetic of a container against literal bytes and numbers.
 * Headers are built with MakePlainHeader and compared with HeaderOf's hand-written bytes, then
 * single bytes are altered and passed to ClassifyPlainHeader to see which findings change. The
 * remaining tests pin the overhead per mode and the wrapping 32-bit checksum.
 */
#include "engine/container.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/checksum.h"

namespace wex {
namespace {

// Takes ints so that character literals and numbers mix in one list without narrowing errors.
// Bytes not listed stay zero, and the list must not be longer than the header, since the index is
// unchecked.
PlainHeader HeaderOf(std::initializer_list<int> bytes) {
  PlainHeader h{};
  std::size_t i = 0;
  for (const int b : bytes) h[i++] = static_cast<uint8_t>(b);
  return h;
}

TEST(PlainHeader, WrittenByteByByte) {
  EXPECT_EQ(MakePlainHeader(0x47, false, "/docs/LETTER.TXT"),
            HeaderOf({0x47, 0x57, 0x65, 0x78, 0x00, 0x4C, 0x45, 0x54, 0x54, 0x45, 0x52, 0x2E, 0x54,
                      0x58, 0x54, 0x20, 0x20}));
  EXPECT_EQ(MakePlainHeader(0x44, true, "README"),
            HeaderOf({0x44, 'W', 'e', 'x', 0x01, 'R', 'E', 'A', 'D', 'M', 'E', ' ', ' ', ' ', ' ',
                      ' ', ' '}));
}

TEST(PlainHeader, Classified) {
  struct Case {
    const char* what;
    PlainHeader header;
    bool environment, magic, high;
  };
  const PlainHeader normal = MakePlainHeader(0x47, false, "a.txt");
  auto with = [](PlainHeader h, std::size_t at, int value) {
    h[at] = static_cast<uint8_t>(value);
    return h;
  };
  // Each row but the first and last changes one byte of a valid header, so a wrong finding points
  // at that byte. Only mode 1 counts as high security; 2 and 255 read as normal.
  const Case cases[] = {
      {"own normal container", normal, true, true, false},
      {"high security", with(normal, kModeByteOffset, 1), true, true, true},
      {"mode 2 is normal", with(normal, kModeByteOffset, 2), true, true, false},
      {"mode 255 is normal", with(normal, kModeByteOffset, 255), true, true, false},
      {"wexlite container", with(normal, 0, 0x44), false, true, false},
      {"other version", with(normal, 0, 0x4B), false, true, false},
      {"magic byte 1", with(normal, 1, 'w'), true, false, false},
      {"magic byte 2", with(normal, 2, 'E'), true, false, false},
      {"magic byte 3", with(normal, 3, 'X'), true, false, false},
      {"no container", HeaderOf({'P', 'K', 3, 4}), false, false, false},
  };
  for (const Case& c : cases) {
    const PlainHeaderFindings f = ClassifyPlainHeader(c.header, 0x47);
    EXPECT_EQ(f.EnvironmentByte, c.header[0]) << c.what;
    EXPECT_EQ(f.EnvironmentMatches, c.environment) << c.what;
    EXPECT_EQ(f.MagicMatches, c.magic) << c.what;
    EXPECT_EQ(f.HighSecurity, c.high) << c.what;
    // The name is the raw 12 bytes after the mode byte, padding included; the short 'PK' header
    // yields twelve zero characters.
    EXPECT_EQ(f.StoredName, std::string(c.header.begin() + 5, c.header.end())) << c.what;
  }
  EXPECT_EQ(ClassifyPlainHeader(normal, 0x47).StoredName, "a.txt       ");
}

TEST(ContainerSizes, OverheadOfEachMode) {
  // An empty body leaves only the overhead: 17 header bytes, plus 6 more in normal mode.
  EXPECT_EQ(ContainerSize(0, false), 23);
  EXPECT_EQ(ContainerSize(0, true), 17);
  EXPECT_EQ(ContainerSize(100, false), 123);
  EXPECT_EQ(ContainerSize(100, true), 117);
  const int64_t fiveGiB = int64_t{5} << 30;  // beyond 32 bits
  EXPECT_EQ(ContainerSize(fiveGiB, false), fiveGiB + 23);
  EXPECT_EQ(BodyLength(fiveGiB + 23, false), fiveGiB);
  EXPECT_EQ(BodyLength(123, false), 100);
  EXPECT_EQ(BodyLength(117, true), 100);
  EXPECT_EQ(BodyLength(20, false), -3);  // shorter than the fixed parts
}

TEST(Checksum, SumModulo2To32) {
  const uint8_t bytes[] = {1, 2, 255};
  EXPECT_EQ(AddToChecksum(0, bytes), 258u);
  // 0xFFFFFFFF + 258 wraps to 257.
  EXPECT_EQ(AddToChecksum(0xFFFFFFFFu, bytes), 257u);
  EXPECT_EQ(AddToChecksum(0xFFFFFF01u, std::span<const uint8_t>(bytes + 2, 1)), 0u);
  EXPECT_EQ(AddToChecksum(7, {}), 7u);
}

}  // namespace
}  // namespace wex
