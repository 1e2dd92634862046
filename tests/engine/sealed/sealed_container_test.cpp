// Sealed containers opened whole and after every kind of alteration: each ends in its
// finding, and no byte of a chunk that did not open is ever given out.
#include <gtest/gtest.h>

#include <functional>

#include "engine/sealed/sealed_format.h"
#include "engine/sealed/sealed_memory.h"
#include "tests/engine/sealed/sealed_fixture.h"

namespace wex {
namespace {

using test::Bytes;
using test::PatternBytes;
using test::Seal;

constexpr std::string_view kPassword = "correct horse";
// The body is 132072 bytes: two whole chunks of 65536 and a last one of 1000. The alteration table
// counts on this split; its offset of 500 into the third chunk, for one, has to fall inside those
// 1000 bytes.
constexpr std::size_t kBodySize = 2 * kSealedChunkSize + 1000;  // three chunks
// The first chunk's message begins at byte 368, after 95 bytes of header and 273 of name message.
constexpr std::size_t kChunksStart = kSealedHeaderSize + kNameMessageSize;

TEST(SealedContainer, OpensToItsNameAndBytes) {
  // The sizes stand on both sides of the chunk border. An empty file still takes one empty chunk,
  // and a file of exactly one chunk is followed by an empty final one.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kSealedChunkSize - 1,
                                 kSealedChunkSize, kSealedChunkSize + 1, kBodySize}) {
    const std::vector<uint8_t> plain = PatternBytes(size);
    const OpenedContainer opened = OpenInMemory(kPassword, Seal(kPassword, "report.pdf", plain));
    EXPECT_EQ(opened.Finding, SealedFinding::kIntact) << size;
    EXPECT_EQ(opened.Name, "report.pdf");
    EXPECT_EQ(opened.Plain, plain) << size;
  }
}

TEST(SealedContainer, KeepsNamesOfEveryLengthAndByte) {
  std::string everyByte;
  // Zero is left out, which makes a name of 255 bytes. Slashes and control bytes are among them
  // and must come back unchanged, so an opened name is not yet fit to be used as a file name.
  for (int b = 1; b < 256; ++b) everyByte += char(b);
  for (const std::string& name : {std::string(), std::string("-"), everyByte}) {
    const OpenedContainer opened = OpenInMemory("pw", Seal("pw", name, Bytes("x")));
    EXPECT_EQ(opened.Finding, SealedFinding::kIntact);
    EXPECT_EQ(opened.Name, name);
  }
}

TEST(SealedContainer, PasswordsAreTheirBytes) {
  const std::vector<uint8_t> c = Seal("Pa\x81ss", "n", Bytes("x"));  // CP437 u-umlaut
  EXPECT_EQ(OpenInMemory("Pa\x81ss", c).Finding, SealedFinding::kIntact);
  // Another letter case, a missing last byte, a trailing blank, a plain u in place of byte 0x81
  // and an empty password are all wrong passwords: nothing is folded, trimmed or converted on the
  // way to the key.
  for (const std::string_view wrong : {"pa\x81ss", "Pa\x81s", "Pa\x81ss ", "Pauss", ""})
    EXPECT_EQ(OpenInMemory(wrong, c).Finding, SealedFinding::kWrongPassword) << wrong;
}

// One row of the table: `change` edits a copy of the intact container in place, `finding` is what
// opening that copy must report, and `what` labels a failure.
struct Alteration {
  std::string what;
  std::function<void(std::vector<uint8_t>&)> change;
  SealedFinding finding;
};

std::vector<Alteration> Alterations() {
  // The returned function holds the offset by value because it outlives this call. The XOR changes
  // the byte whatever it held, and at() throws if an offset lies outside the container.
  const auto flip = [](std::size_t at) {
    return [at](std::vector<uint8_t>& c) { c.at(at) ^= 0x01; };
  };
  const auto cut = [](std::size_t size) {
    return [size](std::vector<uint8_t>& c) { c.resize(size); };
  };
  const auto put = [](std::size_t at, uint8_t value) {
    return [at, value](std::vector<uint8_t>& c) { c.at(at) = value; };
  };
  const std::size_t chunk = kSealedChunkMessageSize;
  std::vector<Alteration> table;
  using enum SealedFinding;
  // A bit in every header byte.
  for (std::size_t at = 0; at < kSealedHeaderSize; ++at) {
    // A changed byte that passes the checks of form is caught by the header tag. That tag fails in
    // the same way under a wrong key, so the two cases share one finding.
    SealedFinding finding = kWrongPassword;
    if (at < 4) finding = kNotSealed;  // the version byte, the magic
    // These flips leave the accepted ranges because the fixture seals at the least cost: memory
    // goes from 13 to 12, passes from 1 to 0. At the default cost 18 would become 19 and 3 would
    // become 2, both accepted, and this expectation would no longer hold.
    if (at == 33 || at == 34 || at == 35 || at == 36 || at == 37 || at == 38)
      finding = kRefused;  // suite 0, flags 1, 2^12 KiB, 0 passes, 0 lanes, 2^17-byte chunks
    table.push_back({"header byte " + std::to_string(at), flip(at), finding});
  }
  table.push_back({"name message", flip(kSealedHeaderSize + 10), kAltered});
  table.push_back({"first chunk", flip(kChunksStart + 5), kAltered});
  table.push_back({"middle chunk", flip(kChunksStart + chunk + 30000), kAltered});
  table.push_back({"last chunk", flip(kChunksStart + 2 * chunk + 500), kAltered});
  table.push_back({"a chunk's tag", flip(kChunksStart + chunk - 1), kAltered});
  table.push_back({"cut inside the header", cut(50), kNotSealed});
  table.push_back({"cut after the header", cut(kSealedHeaderSize), kAltered});
  table.push_back({"cut inside the name", cut(kSealedHeaderSize + 100), kAltered});
  table.push_back({"cut before the chunks", cut(kChunksStart), kAltered});
  // This cut and the next fall on chunk borders, so the chunks that remain are unaltered. The
  // finding has to come from the final chunk being absent.
  table.push_back({"cut after the first chunk", cut(kChunksStart + chunk), kAltered});
  table.push_back({"cut after the second chunk", cut(kChunksStart + 2 * chunk), kAltered});
  table.push_back({"last byte cut", [](auto& c) { c.pop_back(); }, kAltered});
  table.push_back({"one byte appended", [](auto& c) { c.push_back(0); }, kAltered});
  table.push_back({"two chunks swapped",
                   [=](std::vector<uint8_t>& c) {
                     // Both messages are whole chunks of equal length, so the container keeps its
                     // size and its borders, and just the order is wrong.
                     std::swap_ranges(c.begin() + kChunksStart, c.begin() + kChunksStart + chunk,
                                      c.begin() + kChunksStart + chunk);
                   },
                   kAltered});
  table.push_back({"a chunk dropped",
                   [=](std::vector<uint8_t>& c) {
                     c.erase(c.begin() + kChunksStart + chunk,
                             c.begin() + kChunksStart + 2 * chunk);
                   },
                   kAltered});
  // Two passes are an accepted value, so a key is derived, but not the one the container was
  // sealed with. The three rows below leave the accepted ranges and are refused instead.
  table.push_back({"passes raised", put(36, 2), kWrongPassword});
  table.push_back({"memory raised beyond 1 GiB", put(35, 21), kRefused});
  table.push_back({"a header asking for 64 GiB", put(35, 26), kRefused});
  table.push_back({"passes raised beyond 10", put(36, 11), kRefused});
  return table;
}

TEST(SealedContainer, EveryAlterationEndsInItsFinding) {
  const std::vector<uint8_t> plain = PatternBytes(kBodySize);
  const std::vector<uint8_t> intact = Seal(kPassword, "photo.jpg", plain);
  ASSERT_EQ(intact.size(), SealedContainerSize(kBodySize));
  for (const Alteration& a : Alterations()) {
    // A fresh copy for each row keeps the alterations from piling up.
    std::vector<uint8_t> c = intact;
    a.change(c);
    const OpenedContainer opened = OpenInMemory(kPassword, c);
    EXPECT_EQ(opened.Finding, a.finding) << a.what;
    // What opened is a leading part of the original, never a byte of a failed chunk.
    ASSERT_LE(opened.Plain.size(), plain.size()) << a.what;
    // This form of std::equal reads as many bytes of `plain` as were opened, so the size check
    // before it must end the test if there are too many.
    EXPECT_TRUE(std::equal(opened.Plain.begin(), opened.Plain.end(), plain.begin())) << a.what;
    // The other findings concern the header, so no content may come out with them. After kAltered,
    // the chunks ahead of the damage may.
    if (a.finding != SealedFinding::kAltered) {
      EXPECT_TRUE(opened.Plain.empty()) << a.what;
    }
  }
}

TEST(SealedContainer, HalvesOfTwoContainersDoNotJoin) {
  const std::vector<uint8_t> plain = PatternBytes(kBodySize);
  const std::vector<uint8_t> a = Seal(kPassword, "same", plain);
  const std::vector<uint8_t> b = Seal(kPassword, "same", plain);
  // The joint is at byte 65921, the border after the first chunk. The joined container therefore
  // has the right size and whole messages, and differs from a real one just in where its second
  // half was sealed.
  const std::size_t half = kChunksStart + kSealedChunkMessageSize;
  std::vector<uint8_t> joined(a.begin(), a.begin() + half);
  joined.insert(joined.end(), b.begin() + half, b.end());
  const OpenedContainer opened = OpenInMemory(kPassword, joined);
  EXPECT_EQ(opened.Finding, SealedFinding::kAltered);
  EXPECT_EQ(opened.Plain.size(), kSealedChunkSize);  // a's first chunk, nothing of b's
  // b's header with a's stream: the header tag of b checks, a's name does not open.
  std::vector<uint8_t> swappedHeader(b.begin(), b.begin() + kSealedHeaderSize);
  swappedHeader.insert(swappedHeader.end(), a.begin() + kSealedHeaderSize, a.end());
  EXPECT_EQ(OpenInMemory(kPassword, swappedHeader).Finding, SealedFinding::kAltered);
}

// Sealing and opening each derive a key at the default cost, 2^18 KiB or 256 MiB in three passes,
// so this test needs far more memory than those at the fixture's 8 MiB.
TEST(SealedContainer, ARealCostContainerOpens) {
  const std::vector<uint8_t> c = Seal("pw", "n", Bytes("text"), kDefaultKeyCost);
  EXPECT_EQ(c[35], 18);
  EXPECT_EQ(c[36], 3);
  EXPECT_EQ(OpenInMemory("pw", c).Finding, SealedFinding::kIntact);
}

}  // namespace
}  // namespace wex
