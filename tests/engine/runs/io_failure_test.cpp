// Input/output failures during a run end the program with their code, and the source is
// never erased after one.
#include "engine/runs/io_failure.h"

#include <gtest/gtest.h>

#include "engine/runs/advance_progress.h"
#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

// MakeIoFailure takes the exit code from the operation alone: 100 for a read, 101 for a write, 102
// for the others. The error number only chooses the text after the file name.
TEST(IoFailureTest, ExitCodesAndLines) {
  struct Case {
    IoOperation op;
    int error;
    int exitCode;
    std::string message;
  };
  // Error 0 stands for a transfer that came up short without a system error, so it gets its own
  // wording. The other numbers are Linux error numbers and give the system's text, for example 28
  // for a full device.
  const Case cases[] = {
      {IoOperation::kRead, 0, 100, "Error reading file \"A.TXT\": the file ended early (short read)"},
      {IoOperation::kWrite, 0, 101,
       "Error writing file \"A.TXT\": not all bytes were written (short write)"},
      {IoOperation::kWrite, 28, 101, "Error writing file \"A.TXT\": No space left on device"},
      // An error number never becomes the exit code: EIO (5) and the numbers up to 9 would
      // read as exit codes of their own.
      {IoOperation::kRead, 5, 100, "Error reading file \"A.TXT\": Input/output error"},
      {IoOperation::kWrite, 5, 101, "Error writing file \"A.TXT\": Input/output error"},
      {IoOperation::kWrite, 122, 101, "Error writing file \"A.TXT\": Disk quota exceeded"},
      {IoOperation::kSize, 5, 102, "Error measuring file \"A.TXT\": Input/output error"},
      {IoOperation::kDelete, 13, 102, "Error deleting file \"A.TXT\": Permission denied"},
      {IoOperation::kSync, 122, 102, "Error flushing file \"A.TXT\": Disk quota exceeded"},
      {IoOperation::kClose, 9, 102, "Error closing file \"A.TXT\": Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const IoFailure failure = MakeIoFailure(c.op, "A.TXT", c.error);
    EXPECT_EQ(failure.ExitCode, c.exitCode);
    EXPECT_EQ(failure.Message, c.message);
  }
}

using RunIoFailure = RunFixture;

TEST_F(RunIoFailure, EncodeEndsOnAFailureAndKeepsTheOriginal) {
  struct Case {
    const char* what;
    FileOp op;
    std::string name;
    int error;
    int exitCode;
  };
  // Each case breaks one operation on one file, from reading the source to giving the container
  // its name. The flush and the commit count as neither read nor write and end with 102.
  const Case cases[] = {
      {"disk full", FileOp::kWrite, "A.WEX", 28, 101},
      {"short read", FileOp::kRead, "A.TXT", kShortRead, 100},
      {"flush", FileOp::kSync, "A.WEX", 5, 102},
      {"commit", FileOp::kCommit, "A.WEX", 5, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.Reset();
    const std::vector<uint8_t> original = TestBytes(150000);
    TempDir::Put("A.TXT", original);
    settings.OriginalName = "A.TXT";
    settings.EncryptedName = "A.WEX";
    // Erasing does two jobs here: it makes the run sync a new container, which the flush case
    // needs, and it gives the run a source it could wrongly erase.
    settings.EraseSource = true;
    // The hook sees each file operation. A returned number makes the operation fail with that
    // error, and nullopt lets it through.
    files.Fail([&](const FileEvent& e) -> std::optional<int> {
      if (e.Op == c.op && e.Name == c.name) return c.error;
      return std::nullopt;
    });
    try {
      Encode();
      // FatalIoExit stands for the end of the program. If Encode returns at all, the failure was
      // swallowed, whatever outcome it reports.
      ADD_FAILURE() << "the run went on";
    } catch (const FatalIoExit& exit) {
      EXPECT_EQ(exit.Failure.ExitCode, c.exitCode);
      EXPECT_NE(exit.Failure.Message.find("\"" + c.name + "\""), std::string::npos);
    }
    // The hook refers to this round's case, so it is taken out before the round ends.
    files.Fail(nullptr);
    EXPECT_TRUE(eraser.erases.empty());
    EXPECT_EQ(TempDir::GetBytes("A.TXT"), original);
    EXPECT_TRUE(shell.BoxTexts().empty());
  }
}

TEST_F(RunIoFailure, DecodeEndsOnAFailureAndKeepsTheContainer) {
  MakeContainer(TestBytes(150000), false, "A.TXT", "A.WEX");
  const std::vector<uint8_t> container = TempDir::GetBytes("A.WEX");
  // The container is made once, before the loop, so each round also relies on the one before
  // having left it whole.
  for (const FileOp op : {FileOp::kWrite, FileOp::kSync, FileOp::kCommit}) {
    SCOPED_TRACE(int(op));
    shell.Reset();
    settings.EncryptedName = "A.WEX";
    settings.DecryptedName = "OUT";
    settings.EraseSource = true;
    files.Fail([&](const FileEvent& e) -> std::optional<int> {
      if (e.Op == op && e.Name == "OUT") return 5;
      return std::nullopt;
    });
    EXPECT_THROW(Decode(), FatalIoExit);
    files.Fail(nullptr);
    EXPECT_TRUE(eraser.erases.empty());
    EXPECT_EQ(TempDir::GetBytes("A.WEX"), container);
  }
}

// ESC makes the run discard its unfinished output, and here that discard fails too. The run must
// not return as a normal abort, since a file may be left behind.
TEST_F(RunIoFailure, AFailedDeleteAfterEscEndsTheProgram) {
  TempDir::Put("A.TXT", TestBytes(100));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  shell.PressKeyAtByte(kEscKey, 1);
  files.Fail([](const FileEvent& e) -> std::optional<int> {
    if (e.Op == FileOp::kDiscard) return 13;
    return std::nullopt;
  });
  try {
    Encode();
    ADD_FAILURE() << "the run went on";
  } catch (const FatalIoExit& exit) {
    EXPECT_EQ(exit.Failure.ExitCode, 102);
    // The message gives the name the user chose for the container, not that of the temporary file
    // being discarded.
    EXPECT_EQ(exit.Failure.Message, "Error deleting file \"A.WEX\": Permission denied");
  }
}

}  // namespace
}  // namespace wex::testing
