// The encode and decode runs on sealed containers, through the scripted shell, at the least
// accepted key cost: the round trip with the whole stored name, the key window, every
// finding with nothing written, ESC, and the erase after a completed run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "engine/runs/run_messages.h"
#include "engine/sealed/sealed_format.h"
#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

// The base constructor has already chosen the Wexil 2.1 format and set up its key; this one
// switches the same settings and context to sealed containers.
class SealedRun : public RunFixture {
 protected:
  SealedRun() {
    settings.Format = ContainerFormat::kSealed;
    // The normal cost is the least one, to keep the tests quick. High security gets 14 and 2,
    // values that can be recognised in the header bytes.
    context.KeyCosts = {kLeastKeyCost, SealedKeyCost{14, 2}};
  }

  // Encodes `original` as `name` into C.WEX and forgets that run's calls and events.
  std::vector<uint8_t> Seal(const std::vector<uint8_t>& original,
                            const std::string& name = "photos-2026.tar.gz") {
    TempDir::Put(name, original);
    settings.OriginalName = name;
    settings.EncryptedName = "C.WEX";
    EXPECT_EQ(Encode(), RunOutcome::kCompleted);
    // The recording eraser deletes nothing, so the original is removed here; a later decode then
    // has to create the file itself.
    std::filesystem::remove(name);
    // The eraser's list is not cleared: with EraseSource on, the erase asked for by this encode
    // stays in it.
    shell.Reset();
    files.Clear();
    return TempDir::GetBytes("C.WEX");
  }

  // Every entry of the current directory.
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
    // A directory is listed in no particular order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SealedRun, EncodeThenDecodeRestoresTheWholeNameInTheContainersDirectory) {
  // The sizes cover an empty file, a single byte, exactly one full chunk, and two full chunks
  // followed by a short one of 17 bytes.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kSealedChunkSize,
                                 2 * kSealedChunkSize + 17}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> original = TestBytes(size, uint32_t(size) + 3);
    const std::vector<uint8_t> container = Seal(original);
    EXPECT_EQ(container.size(), SealedContainerSize(size));
    EXPECT_EQ(container[0], kSealedEnvironmentByte);

    std::filesystem::create_directory("sub");
    // With the container moved away from the current directory, an output placed beside the
    // container can be told from one placed in the current directory.
    std::filesystem::rename("C.WEX", "sub/C.WEX");
    settings.EncryptedName = "sub/C.WEX";
    // An empty name makes the decode use the name stored in the container; the check further down
    // shows that the run does not write that name back into the settings.
    settings.DecryptedName.clear();
    EXPECT_EQ(Decode(), RunOutcome::kCompleted);
    EXPECT_EQ(TempDir::GetBytes("sub/photos-2026.tar.gz"), original);
    EXPECT_TRUE(settings.DecryptedName.empty());
    EXPECT_EQ(shell.BoxTexts(), (std::vector<std::string>{"         Decoding finished."}));
    // Takes away container and output, so the next size starts without a file in its way.
    std::filesystem::remove_all("sub");
  }
}

TEST_F(SealedRun, TheKeyWindowStandsWhileTheKeyIsDerived) {
  const std::vector<uint8_t> original = TestBytes(1000);
  TempDir::Put("A.TXT", original);
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  // Encode is called directly because Seal would forget the calls that are examined here.
  ASSERT_EQ(Encode(), RunOutcome::kCompleted);
  std::vector<std::pair<CallKind, ProgressWindow>> windows;
  for (const ShellCall& call : shell.calls())
    if (call.Kind == CallKind::kInsertWindow || call.Kind == CallKind::kDeleteWindow)
      windows.emplace_back(call.Kind, call.Window);
  using enum CallKind;
  // The order matters: the key window must be gone before the encoding window appears.
  EXPECT_EQ(windows, (std::vector<std::pair<CallKind, ProgressWindow>>{
                         {kInsertWindow, ProgressWindow::kKeyDerivation},
                         {kDeleteWindow, ProgressWindow::kKeyDerivation},
                         {kInsertWindow, ProgressWindow::kEncoding},
                         {kDeleteWindow, ProgressWindow::kEncoding}}));
  EXPECT_EQ(shell.CallsOf(kBarCells).size(), 1u);  // one chunk: one step of the bar
  EXPECT_EQ(shell.BoxTexts(), (std::vector<std::string>{"        Encoding finished."}));
}

TEST_F(SealedRun, TheSameFileTwiceGivesTwoContainersAndTheKeyCostFollowsTheMode) {
  const std::vector<uint8_t> a = Seal(TestBytes(100));
  std::filesystem::remove("C.WEX");
  const std::vector<uint8_t> b = Seal(TestBytes(100));
  // Same bytes, name, password and cost, yet the containers differ, so a container cannot be
  // checked against fixed expected bytes.
  EXPECT_NE(a, b);
  // Bytes 35 and 36 of the header hold the memory exponent and the passes. In high security the 14
  // stands for 2^14 KiB, which is 16 MiB.
  EXPECT_EQ(a[35], kLeastKeyCost.MemoryLog2KiB);
  EXPECT_EQ(a[36], kLeastKeyCost.Passes);
  std::filesystem::remove("C.WEX");
  settings.HighSecurity = true;
  const std::vector<uint8_t> high = Seal(TestBytes(100));
  EXPECT_EQ(high[35], 14);
  EXPECT_EQ(high[36], 2);
}

TEST_F(SealedRun, TheProgramsKeyCostsAreTheDefaults) {
  // A second context over the same members, since the fixture's own has had its costs replaced in
  // the constructor.
  const RunContext plain{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};
  EXPECT_EQ(plain.KeyCosts.Normal, kDefaultKeyCost);
  EXPECT_EQ(plain.KeyCosts.HighSecurity, kHighSecurityKeyCost);
}

// One way to damage a container and what the decode must make of it. Each change works on a fresh
// copy, so the damages do not add up.
struct Finding {
  std::string what;
  std::function<void(std::vector<uint8_t>&)> change;
  RunOutcome outcome;
  std::string box;  // the box's text, "" for none
};

std::vector<Finding> Findings() {
  // Flips a single bit, which always changes the byte. The checked at() turns an offset beyond the
  // container into an exception instead of a stray write.
  const auto flip = [](std::size_t at) { return [at](std::vector<uint8_t>& c) { c.at(at) ^= 0x10; }; };
  const auto cut = [](std::size_t size) { return [size](std::vector<uint8_t>& c) { c.resize(size); }; };
  // Offset of the first chunk, after the header and the stored name. The container under test has
  // three chunks, so they start at chunks, chunks + chunk and chunks + 2 * chunk.
  const std::size_t chunks = kSealedHeaderSize + kNameMessageSize;
  const std::size_t chunk = kSealedChunkMessageSize;
  const std::string wrong(kWrongPasswordText);
  const std::string altered(kSealedAlteredText);
  const std::string refused(kSealedRefusedText);
  using enum RunOutcome;
  // Damage in the header ends as a wrong password, because it cannot be told from one, unless a
  // field holds a value the decoder refuses. Memory 26 means 2^26 KiB, or 64 GiB, and is refused;
  // 2 passes is an acceptable cost that merely fails to open the header. From the name on, the
  // password has been confirmed and damage is reported as an altered container.
  return {
      {"the mode byte", flip(4), kWrongPassword, wrong},
      {"the placeholder", flip(9), kWrongPassword, wrong},
      {"the salt", flip(20), kWrongPassword, wrong},
      {"an unknown suite", flip(33), kRefused, refused},
      {"a flag", flip(34), kRefused, refused},
      {"64 GiB of key memory", [](auto& c) { c.at(35) = 26; }, kRefused, refused},
      {"the passes raised", [](auto& c) { c.at(36) = 2; }, kWrongPassword, wrong},
      {"the stream header", flip(50), kWrongPassword, wrong},
      {"the header tag", flip(94), kWrongPassword, wrong},
      {"cut inside the header", cut(60), kWrongPassword, wrong},
      {"the name", flip(kSealedHeaderSize + 3), kAltered, altered},
      {"cut before the chunks", cut(chunks), kAltered, altered},
      {"the first chunk", flip(chunks + 1), kAltered, altered},
      {"the middle chunk", flip(chunks + chunk + 9), kAltered, altered},
      {"the last chunk", flip(chunks + 2 * chunk + 3), kAltered, altered},
      {"cut at a chunk's end", cut(chunks + chunk), kAltered, altered},
      {"the final chunk cut", [](auto& c) { c.pop_back(); }, kAltered, altered},
      {"a byte after the final chunk", [](auto& c) { c.push_back('x'); }, kAltered, altered},
      {"two chunks swapped",
       [=](std::vector<uint8_t>& c) {
         // Both are full chunks of equal length and stay intact in themselves; only their order is
         // wrong.
         std::swap_ranges(c.begin() + chunks, c.begin() + chunks + chunk, c.begin() + chunks + chunk);
       },
       kAltered, altered},
  };
}

TEST_F(SealedRun, EveryFindingLeavesNothingWrittenAndAnExistingFileAsItWas) {
  // Sealed under the name OUT.TXT, so that a decode without a given name aims at the very file
  // that the second round puts there. EraseSource is still untouched at this point, which keeps
  // the encode out of the eraser's list.
  const std::vector<uint8_t> intact = Seal(TestBytes(2 * kSealedChunkSize + 500), "OUT.TXT");
  const std::vector<uint8_t> existing = {'k', 'e', 'e', 'p'};
  for (const Finding& f : Findings()) {
    SCOPED_TRACE(f.what);
    for (const bool outputExists : {false, true}) {
      std::vector<uint8_t> container = intact;
      f.change(container);
      TempDir::Put("C.WEX", container);
      if (outputExists) TempDir::Put("OUT.TXT", existing);
      const std::vector<std::string> before = Entries();
      settings.EncryptedName = "C.WEX";
      settings.DecryptedName.clear();
      // The eraser records only while this is on; with it off, the check for no erases would prove
      // nothing.
      settings.EraseSource = true;
      shell.Reset();

      EXPECT_EQ(Decode(), f.outcome);
      EXPECT_EQ(shell.BoxTexts(), (std::vector<std::string>{f.box}));
      EXPECT_EQ(Entries(), before);  // no output, no temporary file
      if (outputExists) {
        EXPECT_EQ(TempDir::GetBytes("OUT.TXT"), existing);
      }
      EXPECT_EQ(TempDir::GetBytes("C.WEX"), container);
      EXPECT_TRUE(eraser.erases.empty());
      EXPECT_TRUE(settings.DecryptedName.empty());
      std::filesystem::remove("OUT.TXT");
    }
  }
}

TEST_F(SealedRun, TheWrongPasswordIsToldBeforeAnythingIsAsked) {
  Seal(TestBytes(300));
  // Only the password in the settings changes. The fixture's cipher keeps its key, so the sealed
  // decode has to work from the settings to notice.
  settings.Password = "not secret";
  settings.EncryptedName = "C.WEX";
  settings.DecryptedName.clear();
  EXPECT_EQ(Decode(), RunOutcome::kWrongPassword);
  EXPECT_TRUE(files.EventsOf(FileOp::kCreate).empty());
  EXPECT_TRUE(shell.CallsOf(CallKind::kConfirmOverwrite).empty());
  const auto boxes = shell.CallsOf(CallKind::kMessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Options, RunShell::mfWarning | RunShell::mfCancelButton);
}

TEST_F(SealedRun, EscDuringTheBodyLeavesNoOutput) {
  Seal(TestBytes(4 * kSealedChunkSize));
  settings.EncryptedName = "C.WEX";
  settings.DecryptedName = "OUT";
  // Key 27 is ESC. It waits from the first bar step on, so the run is stopped with chunks of the
  // body still to come.
  shell.PressKeyAfterDraws(27, 1);
  EXPECT_EQ(Decode(), RunOutcome::kAborted);
  EXPECT_FALSE(TempDir::Exists("OUT"));
  EXPECT_TRUE(TempDir::TemporaryOutputs().empty());
  EXPECT_EQ(shell.BoxTexts(), (std::vector<std::string>{"        Decoding aborted."}));
  EXPECT_FALSE(settings.Aborted);

  TempDir::Put("B.TXT", TestBytes(4 * kSealedChunkSize));
  settings.OriginalName = "B.TXT";
  settings.EncryptedName = "B.WEX";
  // Sets the draw count back to 0. Otherwise the draws of the decode would count and ESC would be
  // waiting before the encode has begun.
  shell.Reset();
  shell.PressKeyAfterDraws(27, 1);
  EXPECT_EQ(Encode(), RunOutcome::kAborted);
  EXPECT_FALSE(TempDir::Exists("B.WEX"));
  EXPECT_EQ(TempDir::GetBytes("B.TXT"), TestBytes(4 * kSealedChunkSize));
}

TEST_F(SealedRun, ACompletedRunErasesWhatItRead) {
  // Set before Seal, so that the encode asks for its erase as well; the decode's erase then comes
  // second in the same list.
  settings.EraseSource = true;
  Seal(TestBytes(700), "A.TXT");
  ASSERT_EQ(eraser.erases.size(), 1u);
  EXPECT_EQ(eraser.erases[0].Name, "A.TXT");
  EXPECT_EQ(eraser.erases[0].Kind, ErasedFileKind::kOriginal);

  settings.EncryptedName = "C.WEX";
  settings.DecryptedName.clear();
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  ASSERT_EQ(eraser.erases.size(), 2u);
  EXPECT_EQ(eraser.erases[1].Name, "C.WEX");
  EXPECT_EQ(eraser.erases[1].Kind, ErasedFileKind::kContainer);
  EXPECT_EQ(TempDir::GetBytes("A.TXT"), TestBytes(700));
}

}  // namespace
}  // namespace wex::testing
