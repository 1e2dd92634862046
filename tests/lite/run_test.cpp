// What the runs read and write: the containers of both builds, decoding in each mode, the
// findings, the failures the user can cause, and the protections of the input.
#include <gtest/gtest.h>

#include "lite/run_report.h"
#include "tests/lite/run_fixture.h"

namespace wex {
namespace {

using testing::Blanks;
using testing::Bytes;
using testing::BytesOf;
using testing::Pattern;

template <class R>
class LiteRunTest : public testing::LiteRunFixture<R> {};
TYPED_TEST_SUITE(LiteRunTest, testing::LiteRealTypes);

TYPED_TEST(LiteRunTest, ContainersHaveTheBuildsByteAndTheEnginesLayoutInBothModes) {
  // The empty file, the smallest, a small one without a progress step, one of exactly 251 bytes
  // that takes its step on the last byte, and one 7 bytes past 64 KiB.
  const std::size_t sizes[] = {0, 1, 100, 251, 65536 + 7};
  for (const bool high : {false, true}) {
    for (const std::size_t n : sizes) {
      SCOPED_TRACE(::testing::Message() << "N = " << n << (high ? " high security" : " normal"));
      const Bytes original = Pattern(n, uint32_t(n));
      this->MakeContainer("docs/LETTER.TXT", original, "LETTER.WEX", "password", high);
      const Bytes& c = this->File("LETTER.WEX");
      // High security has the 17 header bytes before the body and nothing else. Normal mode adds 2
      // check bytes before the body and 4 checksum bytes after it.
      ASSERT_EQ(c.size(), n + (high ? 17 : 23));
      EXPECT_EQ(c[0], this->OwnByte());
      // Bytes 1 to 16 are "Wex", the mode as a byte of 0 or 1, and the name padded with blanks to
      // 12. The directory docs/ is not stored. Adding the mode as a char keeps the zero byte,
      // which would end a string literal.
      EXPECT_EQ(Bytes(c.begin() + 1, c.begin() + 17), BytesOf(std::string("Wex") + char(high) + "LETTER.TXT  "));
      // Compares the complete bytes, thus also the check bytes, body and checksum, with a
      // container built by the test support from the same inputs.
      EXPECT_EQ(c, testing::ReferenceContainer<TypeParam>("password", original, high,
                                                          "docs/LETTER.TXT", this->OwnByte()));
      EXPECT_EQ(this->settings().HighSecurity, high);
      EXPECT_EQ(this->h.system.openFiles, 0);
    }
  }
}

TYPED_TEST(LiteRunTest, ContainerStartsWithTheEditionsEnvironmentByte) {
  this->MakeContainer("a", BytesOf("abc"), "a.wex", "pw");
  // Written out as numbers instead of through OwnByte(), which reads the edition table. A wrong
  // entry in that table shows up here.
  const int expected = std::is_same_v<TypeParam, Extended> ? 0x47 : 0x44;
  EXPECT_EQ(this->File("a.wex").at(0), expected);
}

TYPED_TEST(LiteRunTest, DecodeRestoresTheOriginalInTheContainersDirectoryInEachMode) {
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high ? "high security" : "normal");
    this->h.system.files.clear();
    // More than 64 KiB, and 278 progress steps (278 * 251 = 69778), so the columns wrap many
    // times.
    const Bytes original = Pattern(70000, 7);
    this->MakeContainer("docs/LETTER.TXT", original, "box/LETTER.WEX", "pw", high);
    this->settings().HighSecurity = !high;  // the mode byte decides
    this->Decode("pw");
    // The directory comes from the container's path and the name from its header. The original's
    // docs/ plays no part.
    EXPECT_EQ(this->settings().DecryptedName, "box/LETTER.TXT");
    EXPECT_EQ(this->File("box/LETTER.TXT"), original);
    EXPECT_EQ(this->settings().HighSecurity, high);
    // The progress steps left the cursor on row 15: the result follows two rows below.
    EXPECT_EQ(this->h.Row(17), Blanks(15) + "Decoding finished.");
    EXPECT_EQ(this->h.system.openFiles, 0);
  }
}

TYPED_TEST(LiteRunTest, EmptyOriginalsGiveContainersOf23And17BytesAndDecodeToEmptyFiles) {
  for (const bool high : {false, true}) {
    this->h.system.files.clear();
    this->MakeContainer("E.TXT", {}, "E.WEX", "pw", high);
    EXPECT_EQ(this->File("E.WEX").size(), high ? 17u : 23u);
    // Old content under the output's name must be replaced even though there is no body to write;
    // otherwise "stale" would survive a run that reports success.
    this->File("E.TXT") = BytesOf("stale");
    this->Decode("pw");
    EXPECT_EQ(this->File("E.TXT"), Bytes{});
    // Without a progress step the cursor does not go back up to row 15, so the result stands on
    // row 18 instead of 17.
    EXPECT_EQ(this->h.Row(18), Blanks(15) + "Decoding finished.");
  }
}

// Equal containers mean that nothing in the format varies from run to run, neither a time nor a
// random value, and that the first run leaves no state that alters the second.
TYPED_TEST(LiteRunTest, TwoEncodeRunsAskForThePasswordEachAndWriteTheSameContainer) {
  this->MakeContainer("t.txt", Pattern(500), "one.wex", "again");
  this->settings().EncryptedName = "two.wex";
  this->Encode("again", 'n');
  EXPECT_EQ(this->File("one.wex"), this->File("two.wex"));
  // The second password was consumed too, so the run asked for it again and did not reuse the
  // first.
  EXPECT_EQ(this->h.backend.pending(), 0u);
}

TYPED_TEST(LiteRunTest, PasswordIsBlankedAfterTheHeader) {
  this->MakeContainer("p.txt", BytesOf("x"), "p.wex", "secret");
  // Each character is overwritten with a blank and the length stays: six for "secret". The cipher
  // state holds its own copy, which has to be blanked as well.
  EXPECT_EQ(this->settings().Password, "      ");
  EXPECT_EQ(this->h.runs.cipher().Password.View(), "      ");
  // This password does not fit the container, and the run must blank it all the same, to nine
  // blanks.
  this->Decode("topsecret");
  EXPECT_EQ(this->settings().Password, Blanks(9));
}

// The check bytes tell a wrong password before any output is needed: the file of the stored
// name (here the original itself) keeps its content, and nothing is created.
TYPED_TEST(LiteRunTest, WrongPasswordCreatesNothingAndKeepsTheFileOfThatName) {
  this->MakeContainer("w.txt", Pattern(1000), "w.wex", "right");
  // Drops the entry of the encode run, so that whatever is listed afterwards comes from decoding.
  this->h.system.created.clear();
  this->Decode("wrong");
  EXPECT_EQ(this->File("w.txt"), Pattern(1000));
  EXPECT_TRUE(this->h.system.created.empty());
  EXPECT_EQ(this->h.system.pendingOutputs, 0);
  EXPECT_EQ(this->h.system.openFiles, 0);
  // Row 18 also tells that the body was not decoded: 1000 bytes would have made progress steps and
  // moved the result to row 17.
  EXPECT_EQ(this->h.Row(18), "         The password you entered was wrong !");
}

TYPED_TEST(LiteRunTest, AlteredContainerIsDecodedWholeAndReportedAltered) {
  const Bytes original = Pattern(300, 3);
  this->MakeContainer("alt.txt", original, "alt.wex", "pw");
  // The body starts at index 19, so this flips one bit in body byte 150. Header and check bytes
  // stay valid, which leaves it to the checksum to notice.
  this->File("alt.wex")[19 + 150] ^= 1;
  this->Decode("pw");
  const Bytes& out = this->File("alt.txt");
  ASSERT_EQ(out.size(), original.size());
  EXPECT_NE(out, original);
  // Decoding runs from front to back, so the 150 bytes before the change come out right. What
  // follows the changed byte is left open.
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 150), Bytes(original.begin(), original.begin() + 150));
  EXPECT_EQ(this->h.Row(17), "         The encoded file has been altered !");
}

TYPED_TEST(LiteRunTest, HighSecurityWrongPasswordGivesAGarbledFileOfTheOriginalsLength) {
  const Bytes original = Pattern(123, 5);
  this->MakeContainer("h.txt", original, "h.wex", "right", true);
  this->Decode("wrong");
  EXPECT_EQ(this->File("h.txt").size(), original.size());
  EXPECT_NE(this->File("h.txt"), original);
  // A high security container has nothing to check the password against, so the run reports
  // success. 123 bytes make no progress step, hence row 18.
  EXPECT_EQ(this->h.Row(18), Blanks(15) + "Decoding finished.");
}

TYPED_TEST(LiteRunTest, APlainTextFileDrawsBothWarningsAndEndsWithTheWrongPassword) {
  auto& h = this->h;
  this->File("notes.txt") = BytesOf("Hello, this is a plain text file, not a container.\n");
  this->settings().EncryptedName = "notes.txt";
  // Both start as false and are set inside the script, so a warning that never appears fails the
  // checks after the run.
  bool environmentShown = false, magicShown = false;
  h.Type("pw\r");
  // "H" is 0x48, the environment byte of neither edition, so this warning comes first. "ell" in
  // place of "Wex" then draws the second one.
  h.At([&] { environmentShown = h.Row(19).find("different environment") != std::string::npos; });
  h.Key('c');
  h.At([&] { magicShown = h.Row(20).find("seems not to be a Wexil!") != std::string::npos; });
  h.Key('c');
  h.Key(' ');
  this->Ready();
  h.runs.DecodeScreen();
  EXPECT_TRUE(environmentShown);
  EXPECT_TRUE(magicShown);
  EXPECT_EQ(this->settings().DecryptedName, ", this is a");  // bytes 5 to 16, padding dropped
  EXPECT_EQ(h.system.files.count(", this is a"), 0u);
  // The warnings left the cursor on row 25, and the line ends that follow scroll the result up to
  // row 23, with the key line on 25.
  EXPECT_EQ(h.Row(23), "         The password you entered was wrong !");
  EXPECT_EQ(h.Row(25), Blanks(13) + "Press a key to continue.");
}

TYPED_TEST(LiteRunTest, AFileStartingWithTheBuildsOwnByteDrawsOnlyTheMagicWarning) {
  auto& h = this->h;
  // "D" is 0x44 (wexlite's byte), "G" is 0x47 (wexlite87's).
  const char first = this->OwnByte() == 0x44 ? 'D' : 'G';
  // Gives "Dear friend" or "Gear friend": the environment byte matches by chance, while "ear"
  // stands where "Wex" is expected.
  this->File("letter.txt") = BytesOf(std::string(1, first) + "ear friend, this is a plain letter.");
  this->settings().EncryptedName = "letter.txt";
  // Starts as true so that a check that is never reached counts as a failure, since the test
  // expects false here.
  bool environmentShown = true, magicShown = false;
  h.Type("pw\r");
  h.At([&] {
    environmentShown = h.Row(19).find("different environment") != std::string::npos;
    magicShown = h.Row(20).find("seems not to be a Wexil!") != std::string::npos;
  });
  h.Key('a');
  this->Ready();
  h.runs.DecodeScreen();
  EXPECT_FALSE(environmentShown);
  EXPECT_TRUE(magicShown);
  EXPECT_TRUE(h.system.created.empty());
}

TYPED_TEST(LiteRunTest, AbortAtTheEnvironmentWarningWritesNothingAndAwaitsNoKey) {
  this->MakeContainer("ab.txt", BytesOf("abc"), "ab.wex", "pw");
  // Exclusive or with 3 turns 0x44 into 0x47 and 0x47 into 0x44, so in both builds the file
  // carries the other one's byte.
  this->File("ab.wex")[0] ^= 3;
  this->h.system.created.clear();
  // The capital A is accepted as the answer and is the last key of the script. An abort returns
  // without a result line.
  this->Decode("pw", "A");
  EXPECT_TRUE(this->h.system.created.empty());
  EXPECT_EQ(this->h.system.openFiles, 0);
  EXPECT_EQ(this->h.backend.pending(), 0u);
}

struct OpenFailureCase {
  const char* what;
  bool decode;
  std::function<void(testing::MemorySystem&)> arrange;
  std::string_view line;
  bool outputCreated;
};

TYPED_TEST(LiteRunTest, FilesThatCannotBeOpenedAreReportedAndNothingElseHappens) {
  // A refused permission adds the system's reason in brackets, while a missing original gives the
  // bare line. An empty container is reported like one that cannot be opened.
  const OpenFailureCase cases[] = {
      {"encode: original missing", false, [](auto& s) { s.files.erase("in.txt"); },
       kEncodeOpenError, false},
      {"encode: original unopenable", false, [](auto& s) { s.unopenable.insert("in.txt"); },
       "Error opening one of the files ! (Permission denied)", false},
      {"encode: container cannot be created", false, [](auto& s) { s.uncreatable.insert("in.wex"); },
       "Error opening one of the files ! (Permission denied)", false},
      {"decode: container missing", true, [](auto& s) { s.files.erase("in.wex"); },
       kInputOpenError, false},
      {"decode: container empty", true, [](auto& s) { s.files["in.wex"].clear(); },
       kInputOpenError, false},
      {"decode: output cannot be created", true, [](auto& s) { s.uncreatable.insert("in.txt"); },
       kDestinationOpenError, false},
  };
  for (const OpenFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& h = this->h;
    h.system = testing::MemorySystem{};
    this->MakeContainer("in.txt", BytesOf("content"), "in.wex", "pw");
    const Bytes container = this->File("in.wex");
    h.system.files.erase("in.txt");
    h.system.created.clear();
    // Stored again after the setup, so the original is in place whichever run follows, and
    // `arrange` can then remove it or make it unusable.
    this->File("in.txt") = BytesOf("content");
    c.arrange(h.system);
    // Taken after `arrange`, which may itself delete or empty a file, so that a difference can
    // only come from the run.
    const auto before = h.system.files;
    h.screen = VideoBuffer{};
    if (c.decode) this->Decode("pw", " ");
    else this->Encode("pw", 'n', " ");
    EXPECT_EQ(h.backend.pending(), 0u);
    EXPECT_EQ(h.Row(20), Blanks(25) + std::string(c.line));
    EXPECT_EQ(h.system.files, before) << "a file was changed";
    EXPECT_EQ(h.system.openFiles, 0);
    // This failure comes after the header was read, so the output name has already been built from
    // the stored one and is kept in the settings.
    if (c.decode && c.line == kDestinationOpenError) {
      EXPECT_EQ(this->settings().DecryptedName, "in.txt");
    }
  }
}

}  // namespace
}  // namespace wex
