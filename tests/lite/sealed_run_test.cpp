// The text edition's runs on sealed containers, in both arithmetics, at the least accepted
// key cost: the question, the round trip under the whole stored name, the findings with
// nothing created, and containers that the other build reads without a warning.
#include <gtest/gtest.h>

#include <functional>

#include "engine/sealed/sealed_format.h"
#include "lite/run_report.h"
#include "tests/lite/run_fixture.h"

namespace wex {
namespace {

using testing::Blanks;
using testing::Bytes;
using testing::BytesOf;
using testing::Pattern;

// Common ground for the typed tests below, which run once for each type in LiteRealTypes. Seal
// produces a container through an encode run, and a test then changes the file map or the settings
// and calls the fixture's Decode.
template <class R>
class SealedLiteRun : public testing::LiteRunFixture<R> {
 protected:
  // The first cost serves a run without high security and the second one a run with it. They
  // differ, so the cost bytes in the header show which one was taken.
  SealedLiteRun() { this->h.session.keyCosts = {kLeastKeyCost, SealedKeyCost{14, 2}}; }

  // Puts the content into the file map, names source and target in the settings and runs the
  // encode, which takes both names from there. The mode is the answer to the high security
  // question, and the closing true asks for a sealed container.
  void Seal(const std::string& name, const Bytes& content, const std::string& coded,
            std::string_view password, char mode = 'n') {
    this->File(name) = content;
    this->settings().OriginalName = name;
    this->settings().EncryptedName = coded;
    this->Encode(password, mode, "", true);
  }
};
TYPED_TEST_SUITE(SealedLiteRun, testing::LiteRealTypes);

TYPED_TEST(SealedLiteRun, YesMakesASealedContainerThatDecodesUnderTheWholeName) {
  // The size is 196619 bytes, three times 64 KiB and 11 more, so the content does not end on a 64
  // KiB boundary.
  const Bytes original = Pattern(3 * 65536 + 11);
  this->Seal("photos-2026.tar.gz", original, "dir/C.WEX", "pw");
  EXPECT_EQ(this->h.Row(13), Blanks(14) + "Sealed container (y/n) ? Y");
  EXPECT_EQ(this->h.Row(16), Blanks(14) + "Encoding ...");
  const Bytes& container = this->File("dir/C.WEX");
  // This has to stop the test on a wrong size, because bytes 0 and 35 are indexed next.
  ASSERT_EQ(container.size(), SealedContainerSize(original.size()));
  EXPECT_EQ(container[0], kSealedEnvironmentByte);
  EXPECT_EQ(container[35], kLeastKeyCost.MemoryLog2KiB);
  EXPECT_EQ(this->settings().Format, ContainerFormat::kSealed);
  EXPECT_EQ(this->settings().Password, "  ") << "blanked after the header";

  // With the source gone, the file compared below can only come from the decode. It appears beside
  // the container in dir, although it was encoded from the top level.
  this->h.system.files.erase("photos-2026.tar.gz");
  this->Decode("pw");
  EXPECT_EQ(this->File("dir/photos-2026.tar.gz"), original);
  EXPECT_EQ(this->settings().DecryptedName, "dir/photos-2026.tar.gz");
  EXPECT_EQ(this->h.Row(17), Blanks(15) + "Decoding finished.");
  for (int row = 19; row <= 25; ++row) EXPECT_EQ(this->h.Row(row).find("Warning"), std::string::npos);
}

TYPED_TEST(SealedLiteRun, HighSecurityTakesTheHigherKeyCost) {
  // The answer y selects the second cost set in the constructor, {14, 2}, which must stand in
  // header bytes 35 and 36.
  this->Seal("a.txt", BytesOf("text"), "a.wex", "pw", 'y');
  EXPECT_EQ(this->File("a.wex")[35], 14);
  EXPECT_EQ(this->File("a.wex")[36], 2);
}

struct LiteFinding {
  std::string what;
  std::function<void(Bytes&)> change;
  std::string line;  // the result or the failure
  int row;           // two rows below the cursor: row 18, or 17 once the indicator stepped
};

TYPED_TEST(SealedLiteRun, EveryFindingIsReportedAndCreatesNothing) {
  const Bytes original = Pattern(2 * 65536 + 40);
  this->Seal("OUT.TXT", original, "C.WEX", "pw");
  const Bytes intact = this->File("C.WEX");
  // The chunk messages start behind the header and the name message. Adding
  // kSealedChunkMessageSize + 5 therefore reaches into the second chunk, which is the middle one
  // for content of two times 64 KiB and 40 bytes.
  const std::size_t chunks = kSealedHeaderSize + kNameMessageSize;
  const std::string wrong = Blanks(9) + "The password you entered was wrong !";
  const std::string altered = Blanks(9) + "The encoded file has been altered !";
  const std::string refused = Blanks(25) + std::string(kSealedRefused);
  // Damage in the salt, the header tag or the header's length reads as a wrong password, while
  // damage behind the header reads as an altered file. Byte 35 is a power of two in KiB, so 26
  // asks for 2^26 KiB, which is 64 GiB, and is refused. XOR with 1 is sure to change the byte.
  const LiteFinding findings[] = {
      {"the salt", [](Bytes& c) { c[20] ^= 1; }, wrong, 18},
      {"the header tag", [](Bytes& c) { c[70] ^= 1; }, wrong, 18},
      {"cut inside the header", [](Bytes& c) { c.resize(40); }, wrong, 18},
      {"64 GiB of key memory", [](Bytes& c) { c[35] = 26; }, refused, 20},
      {"an unknown suite", [](Bytes& c) { c[33] = 7; }, refused, 20},
      {"the name", [=](Bytes& c) { c[kSealedHeaderSize + 1] ^= 1; }, altered, 18},
      {"the middle chunk", [=](Bytes& c) { c[chunks + kSealedChunkMessageSize + 5] ^= 1; }, altered, 17},
      {"the final chunk cut", [](Bytes& c) { c.pop_back(); }, altered, 17},
      {"a byte appended", [](Bytes& c) { c.push_back(0); }, altered, 17},
  };
  for (const LiteFinding& f : findings) {
    SCOPED_TRACE(f.what);
    // A fresh copy for each case keeps one change from adding to the next.
    Bytes container = intact;
    f.change(container);
    // Replacing the whole map also removes OUT.TXT, so a count of one file afterwards proves that
    // the decode left no output behind.
    this->h.system.files = {{"C.WEX", container}};
    this->h.system.created.clear();
    this->settings().Password.clear();
    this->Decode("pw");
    EXPECT_EQ(this->h.Row(f.row), f.line);
    EXPECT_EQ(this->h.system.files.size(), 1u) << "nothing but the container";
    EXPECT_EQ(this->File("C.WEX"), container);
    EXPECT_EQ(this->h.system.openFiles, 0);
    // No typed key may be left over, so the run asked for as much input after a finding as the
    // fixture had typed.
    EXPECT_EQ(this->h.backend.pending(), 0u);
  }
}

TYPED_TEST(SealedLiteRun, AWrongPasswordCreatesNothingAndKeepsTheFileOfThatName) {
  this->Seal("OUT.TXT", BytesOf("secret text"), "C.WEX", "pw");
  // This must follow Seal, which used the same name for the source. The decode would write to
  // OUT.TXT, so its new content shows whether the failed run touched it.
  this->File("OUT.TXT") = BytesOf("keep");
  this->Decode("not pw");
  EXPECT_EQ(this->h.Row(18), Blanks(9) + "The password you entered was wrong !");
  EXPECT_EQ(this->File("OUT.TXT"), BytesOf("keep"));
  // The list is not cleared after Seal, so the container's own creation may still be in it.
  EXPECT_TRUE(this->h.system.created.empty() ||
              this->h.system.created == std::vector<std::string>{"C.WEX"});
}

// A sealed container owes nothing to the arithmetic: wexlite and wexlite87 read each
// other's without a warning.
TEST(SealedLiteInterchange, BothBuildsReadEachOthersContainers) {
  testing::LiteHarness<Real48> software;
  testing::LiteHarness<Extended> coprocessor;
  for (auto* s : {&software.session, &coprocessor.session}) s->keyCosts = {kLeastKeyCost, kLeastKeyCost};
  // The content is longer than 64 KiB, so it does not fit into one block of that size.
  software.system.files["A.TXT"] = Pattern(70000);
  software.session.settings.OriginalName = "A.TXT";
  software.session.settings.EncryptedName = "A.WEX";
  software.Type("pw\ryn");
  software.runs.EncodeScreen();

  // Just the container is carried over. A.TXT does not exist on this side, so finding it
  // afterwards proves the decode.
  coprocessor.system.files["A.WEX"] = software.system.files["A.WEX"];
  coprocessor.session.settings.EncryptedName = "A.WEX";
  coprocessor.Type("pw\r ");
  coprocessor.runs.DecodeScreen();
  EXPECT_EQ(coprocessor.system.files["A.TXT"], Pattern(70000));
  EXPECT_EQ(coprocessor.Row(17), Blanks(15) + "Decoding finished.");

  // The same exchange in the other direction, with new names so that nothing from the first half
  // can satisfy the check.
  coprocessor.system.files["B.TXT"] = BytesOf("the other way");
  coprocessor.session.settings.OriginalName = "B.TXT";
  coprocessor.session.settings.EncryptedName = "B.WEX";
  coprocessor.Type("pw\ryn");
  coprocessor.runs.EncodeScreen();
  software.system.files["B.WEX"] = coprocessor.system.files["B.WEX"];
  software.session.settings.EncryptedName = "B.WEX";
  software.Type("pw\r ");
  software.runs.DecodeScreen();
  EXPECT_EQ(software.system.files["B.TXT"], BytesOf("the other way"));
}

}  // namespace
}  // namespace wex
