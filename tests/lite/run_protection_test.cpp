// The protections of the runs: no run empties the file it reads, failures in the middle of a
// run stop it with the files closed, short containers end in a finding, an unusable password
// opens nothing, sizes are 64-bit, and the stored name cannot lead out of the directory.
#include <gtest/gtest.h>

#include "lite/run_report.h"
#include "tests/lite/run_fixture.h"

namespace wex {
namespace {

using testing::Blanks;
using testing::Bytes;
using testing::BytesOf;
using testing::Pattern;

// Blue background (high digit 1), as Ready() sets it, with foreground 13, light magenta. A run
// started without that background would fail the colour check in ExpectReport.
constexpr uint8_t kMagenta = 0x1D;

template <class R>
class RunProtectionTest : public testing::LiteRunFixture<R> {
 protected:
  // True when some row of the screen reads `line` (trailing blanks aside).
  bool Shows(const std::string& line) {
    // Rows count from 1 as on the 25-line text screen. Searching them all lets a test accept a
    // finding whose row depends on how far the cursor or the screen has moved.
    for (int row = 1; row <= 25; ++row)
      if (this->h.Row(row) == line) return true;
    return false;
  }
  // The report line at (26, 20) in light magenta.
  void ExpectReport(std::string_view text) {
    // Row() drops trailing blanks, so the comparison also proves that nothing else stands on the
    // row: 25 blanks put the first letter at column 26, where the next check reads the colour.
    EXPECT_EQ(this->h.Row(20), Blanks(25) + std::string(text));
    EXPECT_EQ(this->h.AttrAt(26, 20), kMagenta);
  }
};
TYPED_TEST_SUITE(RunProtectionTest, testing::LiteRealTypes);

// Nine blanks belong to each of these lines, so their text begins at column 10. Shows() and Row()
// compare whole rows, and a lost blank would therefore fail the tests.
const std::string kWrongPasswordLine = "         The password you entered was wrong !";
const std::string kAlteredLine = "         The encoded file has been altered !";

// Runs twice: first the two settings hold the same name, then two different names that the memory
// system is told are one file. Comparing the name strings alone would pass the first round and
// fail the second.
TYPED_TEST(RunProtectionTest, EncodeRefusesWhenOriginalAndCodedFileAreOneFile) {
  for (const bool alias : {false, true}) {
    SCOPED_TRACE(alias ? "two names of one file" : "the same name");
    auto& h = this->h;
    // A fresh system for each round, so that the files, aliases and created list of the first
    // cannot decide the second.
    h.system = testing::MemorySystem{};
    const Bytes original = Pattern(1000);
    this->File("orig.txt") = original;
    this->settings().OriginalName = "orig.txt";
    this->settings().EncryptedName = alias ? "link.wex" : "orig.txt";
    if (alias) h.system.aliases.insert({"orig.txt", "link.wex"});
    this->Encode("pw", 'n', " ");
    this->ExpectReport(kEncodeSameFile);
    EXPECT_TRUE(h.system.created.empty()) << "a file was created";
    EXPECT_EQ(this->File("orig.txt"), original);
    EXPECT_EQ(h.system.openFiles, 0);
    // The blank scripted for the key after the report must have been consumed. If the run returned
    // without waiting, one key would still be pending here.
    EXPECT_EQ(h.backend.pending(), 0u) << "a key is awaited after the line";
  }
}

// The output path is the container's directory plus the stored name. With docs/LETTER.TXT encoded
// into box/, decoding aims at box/LETTER.TXT, which is the container itself in the first round and
// an alias of box/LETTER.WEX in the second.
TYPED_TEST(RunProtectionTest, DecodeRefusesWhenTheOutputWouldBeTheContainerItself) {
  for (const bool alias : {false, true}) {
    SCOPED_TRACE(alias ? "the output name is a link to the container" : "the same name");
    auto& h = this->h;
    h.system = testing::MemorySystem{};
    // The container is named like the original it holds.
    this->MakeContainer("docs/LETTER.TXT", Pattern(500), alias ? "box/LETTER.WEX" : "box/LETTER.TXT", "pw");
    if (alias) h.system.aliases.insert({"box/LETTER.TXT", "box/LETTER.WEX"});
    // Taken after the encode run and compared as a whole map, so both a changed container and an
    // additional file would show.
    const auto before = h.system.files;
    // The encode run that made the container left its own entry here. Without the clearing, the
    // check for an empty list would fail on that entry.
    h.system.created.clear();
    this->Decode("pw", " ");
    this->ExpectReport(kDecodeSameFile);
    EXPECT_TRUE(h.system.created.empty());
    EXPECT_EQ(h.system.files, before);
    EXPECT_EQ(h.system.openFiles, 0);
    EXPECT_EQ(h.backend.pending(), 0u);
  }
}

// One fault in the middle of a run. `arrange` sets it in the memory system once the container
// exists, `decode` picks the run that meets it, and `line` is the report expected on row 20.
struct MidRunFailure {
  const char* what;
  bool decode;
  std::function<void(testing::MemorySystem&)> arrange;
  std::string_view line;
};

TYPED_TEST(RunProtectionTest, AFailingReadOrWriteStopsTheRunAndLeavesTheOldFiles) {
  // The limits lie inside the data, so work has begun when the fault strikes: the original has
  // 200000 bytes and its container 200023. A claimed size of 300000 leaves the reader 100000 bytes
  // short. The close faults come after all bytes were accepted and must still count as write
  // errors.
  const MidRunFailure cases[] = {
      {"encode: the original fails to read in the second block", false,
       [](auto& s) { s.failReadAfter["in.txt"] = 70000; }, kEncodeReadError},
      {"encode: the original shrank", false,
       [](auto& s) { s.claimedSize["in.txt"] = 300000; }, kEncodeReadError},
      {"encode: the container fails to write (disk full)", false,
       [](auto& s) { s.failWriteAfter["in.wex"] = 100000; }, kEncodeWriteError},
      {"encode: the container fails to close", false,
       [](auto& s) { s.failClose.insert("in.wex"); }, kEncodeWriteError},
      {"decode: the container fails to read in the body", true,
       [](auto& s) { s.failReadAfter["in.wex"] = 70000; }, kDecodeReadError},
      {"decode: the container fails to read at once", true,
       [](auto& s) { s.failReadAfter["in.wex"] = 0; }, kDecodeReadError},
      {"decode: the output fails to write", true,
       [](auto& s) { s.failWriteAfter["in.txt"] = 80000; }, kDecodeWriteError},
      {"decode: the output fails to close", true,
       [](auto& s) { s.failClose.insert("in.txt"); }, kDecodeWriteError},
  };
  const Bytes original = Pattern(200000, 9);
  for (const MidRunFailure& c : cases) {
    SCOPED_TRACE(c.what);
    auto& h = this->h;
    h.system = testing::MemorySystem{};
    // The container must be made before the fault is set, because this encode run uses the same
    // file names and would otherwise fail itself.
    this->MakeContainer("in.txt", original, "in.wex", "pw");
    const Bytes container = this->File("in.wex");
    c.arrange(h.system);
    // Blanks the screen, so that a report left by the preceding case cannot satisfy ExpectReport.
    h.screen = VideoBuffer{};
    if (c.decode) this->Decode("pw", " ");
    else this->Encode("pw", 'n', " ");
    this->ExpectReport(c.line);
    EXPECT_EQ(h.system.openFiles, 0) << "a file was left open";
    EXPECT_EQ(h.backend.pending(), 0u) << "no key was awaited";
    // The input of the run is checked first: the container when decoding, the original when
    // encoding.
    if (c.decode) EXPECT_EQ(this->File("in.wex"), container) << "the container was touched";
    else EXPECT_EQ(this->File("in.txt"), original) << "the original was touched";
    // Nothing half-written took the output's name: the file there before keeps its content.
    EXPECT_EQ(h.system.pendingOutputs, 0) << "an output was left";
    // Both names hold a complete file from the setup, so an output cut off by the fault would
    // differ from it in length. The new content may take the name only after the whole run has
    // succeeded.
    if (c.decode) EXPECT_EQ(this->File("in.txt"), original) << "the old output was replaced";
    else EXPECT_EQ(this->File("in.wex"), container) << "the old container was replaced";
  }
}

// The normal container of "abc" has 26 bytes: 17 of header, 2 check bytes, 3 of body and 4 of
// checksum. The high security one has 20, with neither check bytes nor checksum.
TYPED_TEST(RunProtectionTest, TruncatedContainersEndInAFindingNeverInSuccess) {
  auto& h = this->h;
  this->MakeContainer("t.txt", BytesOf("abc"), "full.wex", "pw");
  this->MakeContainer("t.txt", BytesOf("abc"), "high.wex", "pw", true);
  // Copies, not references, so the full containers stay as they are while the loop stores its
  // shortened ones in the same map.
  const Bytes normal = this->File("full.wex");
  const Bytes high = this->File("high.wex");
  struct Cut {
    const Bytes* container;
    std::size_t from, to;  // lengths tried
  };
  // Every length short of the fixed parts: 1 to 22 in normal mode (and 23 to 25, cutting
  // into the checksum of the three body bytes), 5 to 16 with a high security mode byte.
  for (const Cut cut : {Cut{&normal, 1, 25}, Cut{&high, 5, 16}}) {
    // The high security cuts start at 5 because the mode byte is at index 4. Shorter cuts hold
    // just the environment byte and "Wex", which are the same in both modes and are covered by the
    // normal cuts.
    for (std::size_t length = cut.from; length <= cut.to; ++length) {
      SCOPED_TRACE(::testing::Message() << (cut.container == &high ? "high security, " : "normal, ")
                                      << length << " bytes");
      h.system.files["cut.wex"] = Bytes(cut.container->begin(), cut.container->begin() + std::ptrdiff_t(length));
      this->settings().EncryptedName = "cut.wex";
      h.screen = VideoBuffer{};
      // Three keys cover the longest path, two warnings and the key after the result. How many are
      // used depends on the cut, so the loop below drains the rest before the next length.
      this->Decode("pw", "ccc");
      // Either finding will do, since the cut decides which part is missing. The row is left open
      // too, because an answered warning moves the result line.
      EXPECT_TRUE(this->Shows(kWrongPasswordLine) || this->Shows(kAlteredLine));
      EXPECT_FALSE(this->Shows(Blanks(15) + "Decoding finished."));
      EXPECT_EQ(h.system.openFiles, 0);
      while (h.backend.pending() > 0) h.keyboard.ReadKey();  // answers no warning asked for
    }
  }
}

TYPED_TEST(RunProtectionTest, WrongPasswordOnAnEmptyBodyCreatesNothingAndReportsIt) {
  this->MakeContainer("e.txt", {}, "e.wex", "right");
  // The fixed parts alone: 17 header bytes, 2 check bytes and 4 checksum bytes. With no body to
  // garble, the check bytes have to reveal the wrong password.
  ASSERT_EQ(this->File("e.wex").size(), 23u);
  // The setup stored the original under the very name the decode run would write, so it has to go
  // before its absence can prove anything.
  this->h.system.files.erase("e.txt");
  this->Decode("wrong", " ");
  EXPECT_EQ(this->h.system.files.count("e.txt"), 0u);
  EXPECT_EQ(this->h.Row(18), kWrongPasswordLine);
}

TYPED_TEST(RunProtectionTest, AnUnusablePasswordIsReportedAndNoFileIsOpened) {
  auto& h = this->h;
  this->File("WEXILED!.TXT") = BytesOf("x");
  // Replaces the key setup with one that refuses whatever is typed, so the test needs no password
  // that the real setup would reject.
  h.runs.UseKeySetup([](CipherState<TypeParam>&, JobSettings&) {
    return KeySetupResult::kPasswordUnusable;
  });
  for (const bool decode : {false, true}) {
    SCOPED_TRACE(decode ? "decode" : "encode");
    h.screen = VideoBuffer{};
    this->Ready();
    // Password, Enter as a carriage return, and a blank for the key after the report.
    h.Type("unusable\r ");
    if (decode) h.runs.DecodeScreen();
    else h.runs.EncodeScreen();
    this->ExpectReport(kPasswordUnusable);
    // Row 13 is where the encode run asks for a sealed container, so an empty row shows that the
    // run stopped before that question.
    EXPECT_EQ(h.Row(13), "") << "the run went on past the password";
    EXPECT_TRUE(h.system.opened.empty());
    EXPECT_TRUE(h.system.created.empty());
    EXPECT_EQ(h.backend.pending(), 0u);
  }
}

TYPED_TEST(RunProtectionTest, SizesBeyond32BitsAreTakenWhole) {
  // Files that claim 2^32 + a few bytes and fail to read at byte 300: a size cut to 32 bits
  // would end the run after a few bytes without noticing.
  constexpr int64_t kHuge = (int64_t{1} << 32) + 40;
  auto& h = this->h;
  this->File("big.txt") = Pattern(1000);
  h.system.claimedSize["big.txt"] = kHuge;
  h.system.failReadAfter["big.txt"] = 300;
  this->settings().OriginalName = "big.txt";
  this->settings().EncryptedName = "big.wex";
  this->Encode("pw", 'n', " ");
  this->ExpectReport(kEncodeReadError);

  this->MakeContainer("small.txt", Pattern(1000), "small.wex", "pw");
  // The 23 fixed bytes are added, so a size cut to 32 bits would be 63 and leave a body of 40
  // bytes, again ending before the fault.
  h.system.claimedSize["small.wex"] = kHuge + 23;
  h.system.failReadAfter["small.wex"] = 300;
  h.screen = VideoBuffer{};
  this->Decode("pw", " ");
  this->ExpectReport(kDecodeReadError);
}

struct StoredNameCase {
  std::string stored;  // the 12 plain bytes
  std::string output;  // "" when nothing may be created
};

TYPED_TEST(RunProtectionTest, TheStoredNameNeverLeadsOutOfTheContainersDirectory) {
  // Slashes and control characters each become an underscore, which turns "../../x" into the plain
  // name ".._.._x". A name that is blank, "." or ".." after its padding is dropped names no file
  // and is refused.
  const StoredNameCase cases[] = {
      {"a/b.txt     ", "box/a_b.txt"},
      {"/etc/passwd ", "box/_etc_passwd"},
      {std::string("x\x01y") + "\x1f" + ".t      ", "box/x_y_.t"},
      {"..          ", ""},
      {".           ", ""},
      {"            ", ""},
      {"../../x     ", "box/.._.._x"},
      {"-           ", "box/-"},
  };
  for (const StoredNameCase& c : cases) {
    SCOPED_TRACE(c.stored);
    // The copy below writes as many bytes as the case holds. More than 12 would run past the name
    // field, bytes 5 to 16, into the check bytes at 17.
    ASSERT_EQ(c.stored.size(), 12u);
    auto& h = this->h;
    h.system = testing::MemorySystem{};
    this->MakeContainer("name.txt", BytesOf("body"), "box/n.wex", "pw");
    Bytes& container = this->File("box/n.wex");
    // The name is stored unencrypted, so it can be patched in place, and the body is still
    // expected to decode afterwards.
    std::copy(c.stored.begin(), c.stored.end(), container.begin() + 5);
    h.system.created.clear();
    h.screen = VideoBuffer{};
    this->Decode("pw", " ");
    if (c.output.empty()) {
      this->ExpectReport(kDestinationOpenError);
      EXPECT_TRUE(h.system.created.empty());
    } else {
      EXPECT_EQ(this->settings().DecryptedName, c.output);
      // Comparing the whole list proves that exactly one file was created, under the cleaned name.
      EXPECT_EQ(h.system.created, std::vector<std::string>{c.output});
      EXPECT_EQ(this->File(c.output), BytesOf("body"));
    }
    EXPECT_EQ(h.system.openFiles, 0);
  }
}

TYPED_TEST(RunProtectionTest, AStoredDashInTheCurrentDirectoryIsTheFileDash) {
  auto& h = this->h;
  this->MakeContainer("-", BytesOf("body"), "n.wex", "pw");
  h.system.files.erase("-");
  h.system.created.clear();
  this->Decode("pw", " ");
  // A bare "-" is by convention the name of a standard stream. The "./" makes it a path; the
  // container in box/ above needs no such prefix because its directory already does that.
  EXPECT_EQ(this->settings().DecryptedName, "./-");
  EXPECT_EQ(h.system.created, std::vector<std::string>{"./-"});
}

TYPED_TEST(RunProtectionTest, ADecodedNameLongerThan127IsRefusedNeverCut) {
  // The container's directory of 117 characters and the stored name "name.txt" of 8: 125
  // fit; with "longname.txt" of 12, 129 do not.
  const std::string box = std::string(116, 'b') + "/";
  for (const bool fits : {true, false}) {
    SCOPED_TRACE(fits);
    auto& h = this->h;
    h.system = testing::MemorySystem{};
    const std::string stored = fits ? "name.txt" : "longname.txt";
    this->MakeContainer(stored, BytesOf("body"), box + "n.wex", "pw");
    // Removes the original from the current directory, where the setup put it. The decoded file
    // belongs beside the container instead.
    h.system.files.erase(stored);
    h.system.created.clear();
    h.screen = VideoBuffer{};
    this->Decode("pw", " ");
    if (fits) {
      EXPECT_EQ(h.system.created, std::vector<std::string>{box + stored});
    } else {
      this->ExpectReport(kDestinationNameTooLong);
      EXPECT_TRUE(h.system.created.empty()) << "nothing was created, no cut name either";
      // A refused name is not kept in the settings either, neither whole nor shortened.
      EXPECT_EQ(this->settings().DecryptedName, "");
    }
    EXPECT_EQ(h.system.openFiles, 0);
  }
}

// The output replaces only what was under its name when the run began (the main screen
// warned of it): a file that another program puts there during the run stays, and the run
// says so on its line.
TYPED_TEST(RunProtectionTest, AFileThatAppearsDuringTheRunIsNotReplaced) {
  for (const bool decode : {false, true}) {
    for (const bool existedAtStart : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (decode ? "decode" : "encode")
                                        << (existedAtStart ? ", replaced meanwhile" : ", new"));
      auto& h = this->h;
      h.system = testing::MemorySystem{};
      this->MakeContainer("in.txt", Pattern(3000), "in.wex", "pw");
      h.system.committed.clear();
      const std::string output = decode ? "in.txt" : "in.wex";
      if (existedAtStart) h.system.Store(output, BytesOf("old"));
      // Puts a foreign file under the output's name just before the finished output would take it,
      // the last moment at which the run can still notice.
      h.system.appearBeforeCommit[output] = BytesOf("theirs");
      h.screen = VideoBuffer{};
      if (decode) this->Decode("pw", " ");
      else this->Encode("pw", 'n', " ");
      this->ExpectReport(decode ? kDecodeNameTaken : kEncodeNameTaken);
      EXPECT_EQ(this->File(output), BytesOf("theirs"));
      // Nothing may be committed, and with no output pending the run has also discarded its own
      // finished work.
      EXPECT_TRUE(h.system.committed.empty());
      EXPECT_EQ(h.system.pendingOutputs, 0);
      EXPECT_EQ(h.system.openFiles, 0);
    }
  }
}

}  // namespace
}  // namespace wex
