// The encode run through the scripted shell: the container it writes, its questions and
// boxes, the bar, ESC, and what each end leaves on disk.
#include "engine/runs/encode_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/container.h"
#include "engine/container_cipher.h"
#include "engine/runs/run_messages.h"
#include "engine/runs/advance_progress.h"
#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

using EncodeRun = RunFixture;

// The two flag bits are joined with OR, so a comparison with this value also fails when a box
// carries any further flag, such as a second button.
constexpr uint16_t kInfoOk = RunShell::mfInformation | RunShell::mfOKButton;

// Each size is encoded and the container is compared byte for byte with ExpectedContainer for the
// same bytes, mode and name. The original has to come through unchanged, and the finished box has
// to be the one box shown.
TEST_F(EncodeRun, WritesTheContainerOfTheLayoutAtEverySize) {
  struct Case {
    std::size_t size;
    bool highSecurity;
  };
  // Beside the empty and one-byte files, the sizes sit at and one byte around 65536 and at and
  // just above 131072, where an error in splitting the data into blocks of 64 KiB would show.
  const Case cases[] = {{0, false},     {0, true},      {1, false},      {100, false},
                        {100, true},    {65535, false}, {65536, true},   {65537, false},
                        {131072, false}, {131073, true}, {200000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " high security " << c.highSecurity);
    shell.Reset();
    // A container left from the round before would make this run an overwrite with its question.
    // Removing it keeps each round a first write.
    std::filesystem::remove("LETTER.WEX");
    const std::vector<uint8_t> original = TestBytes(c.size, uint32_t(c.size) + 7);
    TempDir::Put("LETTER.TXT", original);
    settings.OriginalName = "LETTER.TXT";
    settings.EncryptedName = "LETTER.WEX";
    settings.HighSecurity = c.highSecurity;

    EXPECT_EQ(Encode(), RunOutcome::kCompleted);
    const std::vector<uint8_t> container = TempDir::GetBytes("LETTER.WEX");
    // High security adds 17 bytes, the plain header alone. Otherwise 23 are added: 19 before the
    // body and 4 of checksum behind it. So 100 bytes become 117 or 123, and an empty file still
    // gives a container of 17 or 23.
    EXPECT_EQ(container.size(), c.size + (c.highSecurity ? 17 : 23));
    EXPECT_EQ(container, ExpectedContainer(original, c.highSecurity, "LETTER.TXT"));
    EXPECT_EQ(TempDir::GetBytes("LETTER.TXT"), original);
    EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{std::string(kEncodingFinishedText)});
    EXPECT_FALSE(settings.Aborted);
  }
}

TEST_F(EncodeRun, PlainHeaderHoldsEnvironmentMagicModeAndStoredName) {
  std::filesystem::create_directory("docs");
  TempDir::Put("docs/LETTER.TXT", TestBytes(5));
  settings.OriginalName = "docs/LETTER.TXT";
  settings.EncryptedName = "OUT.WEX";
  // Both modes run on the same original, so the fifth byte is the one place where the two expected
  // headers differ.
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high);
    std::filesystem::remove("OUT.WEX");
    settings.HighSecurity = high;
    ASSERT_EQ(Encode(), RunOutcome::kCompleted);
    const std::vector<uint8_t> container = TempDir::GetBytes("OUT.WEX");
    const std::vector<uint8_t> plain(container.begin(), container.begin() + 17);
    // Five bytes lead, the fifth being the mode: 1 for high security, else 0. The name field takes
    // the other 12 of the 17 bytes. "LETTER.TXT" fills ten and two spaces pad the rest, and the
    // "docs/" of the path is not stored.
    const std::vector<uint8_t> expected = {0x47, 0x57, 0x65, 0x78, uint8_t(high ? 1 : 0),
                                           'L',  'E',  'T',  'T',  'E', 'R', '.', 'T', 'X', 'T',
                                           0x20, 0x20};
    EXPECT_EQ(plain, expected);
  }
}

// Equal containers from two runs show that nothing in the format varies by run, such as a time or
// a random value. The other byte comparisons here depend on that.
TEST_F(EncodeRun, TwoRunsWriteIdenticalContainersAndTheSecondAsksFirst) {
  TempDir::Put("A.TXT", TestBytes(70000, 3));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  ASSERT_EQ(Encode(), RunOutcome::kCompleted);
  const std::vector<uint8_t> first = TempDir::GetBytes("A.WEX");
  EXPECT_TRUE(shell.CallsOf(CallKind::kConfirmOverwrite).empty());

  shell.Reset();
  // No answer is scripted for the overwrite question, so completing here depends on the shell
  // confirming it by default.
  ASSERT_EQ(Encode(), RunOutcome::kCompleted);
  EXPECT_EQ(TempDir::GetBytes("A.WEX"), first);
  const auto asked = shell.CallsOf(CallKind::kConfirmOverwrite);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Text, "A.WEX");
  // The check that both names are different files belongs to the run whose container already
  // exists. A run that makes a new container does not call it, as the call order in the next test
  // shows.
  const auto checked = shell.CallsOf(CallKind::kCheckDistinctFiles);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked[0].Text, "A.TXT");
  EXPECT_EQ(checked[0].Second, "A.WEX");
}

// The exact list of shell calls is fixed here for a new container: the password entry is blanked
// before the window opens, and the window is gone before the closing box. Three bytes of input
// give three bar calls.
TEST_F(EncodeRun, CallsComeInTheRunsOrder) {
  TempDir::Put("A.TXT", TestBytes(3));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  ASSERT_EQ(Encode(), RunOutcome::kCompleted);
  std::vector<CallKind> kinds;
  for (const ShellCall& call : shell.calls()) kinds.push_back(call.Kind);
  EXPECT_EQ(kinds, (std::vector<CallKind>{CallKind::kBlankPasswordEntry, CallKind::kInsertWindow,
                                          CallKind::kBarCells, CallKind::kBarCells,
                                          CallKind::kBarCells, CallKind::kDeleteWindow,
                                          CallKind::kMessageBox}));
  // The positions follow the list above: 1 is the inserted window, 5 its removal and 6 the box. A
  // call added to the run shifts these indexes too.
  EXPECT_EQ(shell.calls()[1].Window, ProgressWindow::kEncoding);
  EXPECT_EQ(shell.calls()[5].Window, ProgressWindow::kEncoding);
  EXPECT_EQ(shell.calls()[6].Options, kInfoOk);
  // The working copy of the password is blanked; the password itself stays.
  EXPECT_EQ(cipher.Password.View(), std::string(6, ' '));
  EXPECT_EQ(settings.Password, kPassword);
  EXPECT_TRUE(settings.PasswordSet);
}

// The password is asked about before any file is touched. That is why the file event list must be
// empty and not merely free of writes.
TEST_F(EncodeRun, WithoutPasswordShowsOnlyItsBox) {
  settings.PasswordSet = false;
  TempDir::Put("A.TXT", TestBytes(3));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  EXPECT_EQ(Encode(), RunOutcome::kRefused);
  ASSERT_EQ(shell.calls().size(), 1u);
  EXPECT_EQ(shell.calls()[0].Text, " Please input Password first !");
  EXPECT_EQ(shell.calls()[0].Options, kInfoOk);
  EXPECT_TRUE(files.events().empty());
}

TEST_F(EncodeRun, RefusalsLeaveTheFilesAsTheyWere) {
  struct Case {
    const char* what;
    std::string original;
    std::string container;
    // Zero means that no answer is scripted, for cases that do not depend on the reply.
    uint16_t overwriteAnswer;
    CallKind expectedLast;
    std::string expectedName;
    int expectedError = 0;  // the reason an open error gives
  };
  std::filesystem::create_directory("adir");
  // The cases follow the order of the checks: open the original, confirm the overwrite, compare
  // the two files, create the container. "./A.TXT" is spelled differently from "A.TXT" but is the
  // same file, so comparing the names as text would miss it. The user has even confirmed the
  // overwrite by then.
  const Case cases[] = {
      {"missing original", "MISSING.TXT", "NEW.WEX", 0, CallKind::kReportOpenError, "MISSING.TXT",
       ENOENT},
      {"overwrite declined", "A.TXT", "OLD.WEX", RunShell::cmCancel, CallKind::kConfirmOverwrite,
       "OLD.WEX"},
      {"same file", "A.TXT", "./A.TXT", RunShell::cmOK, CallKind::kCheckDistinctFiles, "A.TXT"},
      {"container not creatable", "A.TXT", "nodir/NEW.WEX", 0, CallKind::kReportOpenError,
       "nodir/NEW.WEX", ENOENT},
      {"container is a directory", "A.TXT", "adir", RunShell::cmOK, CallKind::kReportOpenError,
       "adir", EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.Reset();
    files.Clear();
    // Both files are written afresh in each round, so damage done by one case cannot show up as a
    // failure of the next.
    TempDir::Put("A.TXT", TestBytes(10));
    TempDir::Put("OLD.WEX", {1, 2, 3});
    if (c.overwriteAnswer) shell.Answer(c.overwriteAnswer);
    settings.OriginalName = c.original;
    settings.EncryptedName = c.container;

    EXPECT_EQ(Encode(), RunOutcome::kRefused);
    ASSERT_FALSE(shell.calls().empty());
    EXPECT_EQ(shell.calls().back().Kind, c.expectedLast);
    EXPECT_EQ(shell.calls().back().Text, c.expectedName);
    EXPECT_EQ(shell.calls().back().Error, c.expectedError);
    EXPECT_TRUE(shell.BoxTexts().empty());
    EXPECT_EQ(TempDir::GetBytes("A.TXT"), TestBytes(10));
    EXPECT_EQ(TempDir::GetBytes("OLD.WEX"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(TempDir::Exists("NEW.WEX"));
    EXPECT_TRUE(files.EventsOf(FileOp::kWrite).empty());
    // Whatever was opened was closed again.
    std::size_t opened = 0;
    // A failed open or create leaves nothing to close, so just the events with result 0 are
    // counted against the closes.
    for (const FileEvent& event : files.events())
      if ((event.Op == FileOp::kOpenExisting || event.Op == FileOp::kCreate) && event.Result == 0)
        ++opened;
    EXPECT_EQ(files.EventsOf(FileOp::kClose).size(), opened);
  }
}

TEST_F(EncodeRun, EscDuringByte500Of1000IsSeenAt511) {
  const std::vector<uint8_t> original = TestBytes(1000, 9);
  TempDir::Put("A.TXT", original);
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  // Erasing is switched on so that the empty erase list further down proves something: an aborted
  // run must not touch its source.
  settings.EraseSource = true;
  shell.PressKeyAtByte(kEscKey, 500);
  // While the box is shown the unfinished container is still apart from its name.
  std::vector<uint8_t> containerAtBox;
  // It starts as true so that the check fails if the box never appears and the callback never
  // runs.
  bool nameTakenAtBox = true;
  shell.OnCall = [&](const ShellCall& call) {
    if (call.Kind != CallKind::kMessageBox) return;
    nameTakenAtBox = TempDir::Exists("A.WEX");
    const auto outputs = TempDir::TemporaryOutputs();
    if (outputs.size() == 1) containerAtBox = TempDir::GetBytes(outputs[0]);
  };

  EXPECT_EQ(Encode(), RunOutcome::kAborted);
  std::vector<int64_t> expectedBytes;
  // Keys are looked at when a bar cell is drawn, here at every 51st byte from byte 1: 1, 52, ...,
  // 460, 511. ESC at byte 500 comes after the cell at 460 and is therefore seen at 511.
  for (int64_t b = 1; b <= 511; b += 51) expectedBytes.push_back(b);
  expectedBytes.push_back(1000);  // ByteCounter stands at ByteTotal for the one more cell
  EXPECT_EQ(BarBytes(), expectedBytes);
  // Eleven cells up to byte 511 and the one more make twelve. With the first at column 35, the
  // last stands at 35 + 11 = 46.
  EXPECT_EQ(BarColumns().size(), 12u);
  EXPECT_EQ(BarColumns().back(), 35 + 11);
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{"      Encoding aborted"});
  EXPECT_EQ(shell.CallsOf(CallKind::kMessageBox)[0].Options, kInfoOk);

  // When the box was shown, the container held 511 bytes and the checksum of those.
  const std::vector<uint8_t> first511(original.begin(), original.begin() + 511);
  EXPECT_EQ(containerAtBox, ExpectedContainer(first511, false, "A.TXT"));
  EXPECT_FALSE(nameTakenAtBox);
  EXPECT_FALSE(TempDir::Exists("A.WEX"));
  EXPECT_TRUE(TempDir::TemporaryOutputs().empty());
  EXPECT_EQ(TempDir::GetBytes("A.TXT"), original);
  EXPECT_TRUE(eraser.erases.empty());
  EXPECT_FALSE(settings.Aborted);
}

// One key is taken per cell, so four waiting keys need the cells at bytes 1, 52, 103 and 154. ESC
// is the fourth and ends the run at 154.
TEST_F(EncodeRun, OtherKeysAreSwallowedOnePerCell) {
  const std::vector<uint8_t> original = TestBytes(1000, 2);
  TempDir::Put("A.TXT", original);
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  // A function key gives two characters; both are read before the ESC.
  for (const uint8_t key : {uint8_t('a'), uint8_t(0), uint8_t(59), kEscKey})
    shell.PressKeyAtByte(key, 1);
  std::size_t containerSize = 0;
  shell.OnCall = [&](const ShellCall& call) {
    const auto outputs = TempDir::TemporaryOutputs();
    if (call.Kind == CallKind::kMessageBox && outputs.size() == 1)
      containerSize = TempDir::GetBytes(outputs[0]).size();
  };
  EXPECT_EQ(Encode(), RunOutcome::kAborted);
  EXPECT_EQ(BarBytes(), (std::vector<int64_t>{1, 52, 103, 154, 1000}));
  EXPECT_EQ(shell.keysRead(), 4);
  // The aborted container is closed off properly: 19 header bytes, the 154 bytes done so far and 4
  // of checksum, 177 in all.
  EXPECT_EQ(containerSize, 19u + 154u + 4u);
}

TEST_F(EncodeRun, BatchModeLeavesOutOnlyTheFinishedBox) {
  TempDir::Put("A.TXT", TestBytes(300));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  // A CommandCount above zero marks the batch run, which has nobody to confirm a success. The box
  // after an abort still appears.
  settings.CommandCount = 1;
  EXPECT_EQ(Encode(), RunOutcome::kCompleted);
  EXPECT_TRUE(shell.BoxTexts().empty());

  shell.Reset();
  shell.PressKeyAtByte(kEscKey, 1);
  EXPECT_EQ(Encode(), RunOutcome::kAborted);
  EXPECT_EQ(shell.BoxTexts(), std::vector<std::string>{"      Encoding aborted"});
}

TEST_F(EncodeRun, OriginalIsErasedOnlyAfterItsContainerIsOnTheDisk) {
  TempDir::Put("A.TXT", TestBytes(70000));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  settings.EraseSource = true;
  EXPECT_EQ(Encode(), RunOutcome::kCompleted);
  ASSERT_EQ(eraser.erases.size(), 1u);
  EXPECT_EQ(eraser.erases[0].Name, "A.TXT");
  EXPECT_EQ(eraser.erases[0].Kind, ErasedFileKind::kOriginal);
  EXPECT_TRUE(eraser.erases[0].FileOpen);
  const std::vector<FileEvent>& before = eraser.erases[0].EventsBefore;
  // The two entries before the erase are read by index from the end, so a shorter list has to stop
  // the test here.
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[before.size() - 2].Op, FileOp::kSync);
  // The sync must come before the commit: the bytes are on the disk before the file takes its
  // name, and the original goes after both.
  EXPECT_EQ(before[before.size() - 2].Name, "A.WEX");
  EXPECT_EQ(before.back().Op, FileOp::kCommit);
  EXPECT_EQ(before.back().Name, "A.WEX");
  // The original was never closed and opened again: the erase has the file that was read.
  for (const FileEvent& e : before) {
    if (e.Name == "A.TXT") {
      EXPECT_NE(e.Op, FileOp::kClose);
    }
  }
  // The erase comes before the closing box.
  const auto& calls = shell.calls();
  EXPECT_EQ(calls.back().Text, std::string(kEncodingFinishedText));
  EXPECT_EQ(calls[calls.size() - 2].Kind, CallKind::kDeleteWindow);
}

// The container is new and no source is erased, so nothing is lost if it never reaches the disk,
// and the run skips the sync.
TEST_F(EncodeRun, WithoutEraseNothingIsForcedToTheDisk) {
  TempDir::Put("A.TXT", TestBytes(10));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  EXPECT_EQ(Encode(), RunOutcome::kCompleted);
  EXPECT_TRUE(files.EventsOf(FileOp::kSync).empty());
}

TEST_F(EncodeRun, ChecksumWrapsModulo2To32) {
  // 16,843,010 bytes of 255 sum to 4,294,967,550, stored as 254.
  const std::vector<uint8_t> original(16'843'010, 255);
  TempDir::Put("FF.BIN", original);
  settings.OriginalName = "FF.BIN";
  settings.EncryptedName = "FF.WEX";
  settings.CommandCount = 1;
  ASSERT_EQ(Encode(), RunOutcome::kCompleted);
  const std::vector<uint8_t> container = TempDir::GetBytes("FF.WEX");
  ASSERT_EQ(container.size(), original.size() + 23);

  // A copy is used so that decoding leaves the fixture's cipher alone. The same key then goes
  // through the body and on to the checksum, in the order in which the container holds them.
  CipherState<Extended> key = cipher;
  StartContainerCipher(key, false);
  std::vector<uint8_t> body(container.begin() + 19, container.end() - 4);
  DecodeBody(key, std::span<uint8_t>(body));
  EXPECT_EQ(body, original);
  std::array<uint8_t, 4> stored{};
  std::copy(container.end() - 4, container.end(), stored.begin());
  EXPECT_EQ(DecodeChecksum(key, stored), 254u);
}

}  // namespace
}  // namespace wex::testing
