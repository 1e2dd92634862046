// Containers pass between the builds: wexlite87 writes what the engine's layout and the full
// edition's cipher make of a file, and reads those without a warning; wexlite's software
// arithmetic is told apart by its environment byte.
#include <gtest/gtest.h>

#include "tests/lite/run_fixture.h"

namespace wex {
namespace {

using testing::Blanks;
using testing::Bytes;
using testing::BytesOf;
using testing::Pattern;

// Measures the containers of the lite screens against ReferenceContainer: byte for byte when
// writing, and by the decoded file and the screen when reading. The fixture's tests work with
// Extended and run the same samples in both directions. The tests outside the fixture set Extended
// against Real48, one by copying a container from one harness's files into the other's, one by
// comparing two reference containers directly.
class InterchangeTest : public testing::LiteRunFixture<Extended> {};

struct Sample {
  std::string password;
  std::size_t size;
  bool high;
  const char* name;
};
// The sizes and passwords reach for the edges: a file of no bytes and one of a single byte, a
// password of 15 characters, one with bytes above 0x7F and one of 126 characters.
const Sample kSamples[] = {
    {"a", 0, false, "EMPTY"},
    {"secret", 1, false, "docs/ONE.BIN"},
    {"odd-length pass", 1000, true, "LONGFILENAME.TEXT"},
    {"\x81\x94 code page 437 \xE1", 70000, false, "archive.tar.gz"},
    {std::string(126, 'z'), 300, true, "Z"},
};

TEST_F(InterchangeTest, Wexlite87WritesTheContainersOfTheSharedEngine) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const Bytes original = Pattern(s.size, uint32_t(s.size));
    this->MakeContainer(s.name, original, "x.wex", s.password, s.high);
    EXPECT_EQ(this->File("x.wex"),
              testing::ReferenceContainer<Extended>(s.password, original, s.high, s.name, 0x47));
  }
}

TEST_F(InterchangeTest, Wexlite87DecodesContainersOfTheSharedEngineWithoutAWarning) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    // Each sample starts with no files from the one before. This has to come before in.wex is
    // stored, or the container would be thrown away with them.
    h.system = testing::MemorySystem{};
    const Bytes original = Pattern(s.size, uint32_t(s.size) + 1);
    File("in.wex") = testing::ReferenceContainer<Extended>(s.password, original, s.high, s.name, 0x47);
    settings().EncryptedName = "in.wex";
    // Cleared so that a warning found below can only come from this sample.
    h.screen = VideoBuffer{};
    Decode(s.password, " ");
    for (int row = 19; row <= 25; ++row) {
      EXPECT_EQ(h.Row(row).find("Warning"), std::string::npos) << "row " << row;
    }
    EXPECT_EQ(File(settings().DecryptedName), original);
    EXPECT_EQ(h.system.openFiles, 0);
  }
}

TEST(CrossEditionTest, WexliteReadingAWexlite87ContainerShowsTheEnvironmentLines) {
  testing::LiteHarness<Extended> coprocessor;
  coprocessor.system.files["LETTER.TXT"] = BytesOf("a letter");
  coprocessor.session.settings.OriginalName = "LETTER.TXT";
  coprocessor.session.settings.EncryptedName = "LETTER.WEX";
  coprocessor.Type("pw\rnn");
  coprocessor.runs.EncodeScreen();

  testing::LiteHarness<Real48> software;
  software.system.files["LETTER.WEX"] = coprocessor.system.files["LETTER.WEX"];
  software.session.settings.EncryptedName = "LETTER.WEX";
  software.Type("pw\r");
  bool looked = false;
  software.At([&] {
    looked = true;
    EXPECT_EQ(software.Row(21), Blanks(10) + "crypted file         : version 2.1, with 80387 processor");
    EXPECT_EQ(software.Row(22), Blanks(10) + "current environment  : version 2.1, no numeric Coprocessor");
  });
  software.Type("c ");
  software.runs.DecodeScreen();
  EXPECT_TRUE(looked);
  // The other arithmetic gives other check bytes: the password counts as wrong.
  EXPECT_EQ(software.Row(23), "         The password you entered was wrong !");
}

TEST(CrossEditionTest, TheTwoBuildsMakeDifferentKeystreamsForOnePassword) {
  const Bytes original = Pattern(64);
  const Bytes a = testing::ReferenceContainer<Extended>("pw", original, true, "F", 0x47);
  const Bytes b = testing::ReferenceContainer<Real48>("pw", original, true, "F", 0x47);
  // Bytes 0 to 16 are left out, so a difference there cannot satisfy the test; the rest has to
  // differ by itself.
  EXPECT_NE(Bytes(a.begin() + 17, a.end()), Bytes(b.begin() + 17, b.end()));
}
}  // namespace
}  // namespace wex
