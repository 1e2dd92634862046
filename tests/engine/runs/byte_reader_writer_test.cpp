// The byte reader and writer: block sizes, the end of the file, 64-bit sizes, forcing to
// the disk, and the end of the program on a failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runs/byte_reader.h"
#include "engine/runs/byte_writer.h"
#include "tests/engine/runs/counting_file_system.h"
#include "tests/support/temp_dir.h"
#include "tests/engine/runs/scripted_run_shell.h"

namespace wex::testing {
namespace {

// Runs a block-buffered byte reader and writer against real files in a temporary directory, with a
// file system that records its events and can be told to fail. The reader and the writer are built
// on the same buffer, so a test works with one of them at a time. Tests drive whole files through
// byte by byte, then compare both the contents and the recorded sizes and order of the operations.
// Output becomes visible under its name only at the commit. Failures after the open go through the
// shell and surface here as a FatalIoExit exception.
class ReaderWriter : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed last, after the reader and writer that work on files in it.
  TempDir dir{TempDir::kEnter};
  RunCounters counters;
  ScriptedRunShell shell{counters};
  CountingFileSystem files;
  std::unique_ptr<FileBuffer> buffer = std::make_unique<FileBuffer>();
  ByteReader reader{files, *buffer, shell};
  ByteWriter writer{files, *buffer, shell};

  std::vector<std::size_t> ReadSizes() const {
    std::vector<std::size_t> out;
    for (const FileEvent& e : files.EventsOf(FileOp::kRead)) out.push_back(e.Bytes);
    return out;
  }
  std::vector<std::size_t> WriteSizes() const {
    std::vector<std::size_t> out;
    for (const FileEvent& e : files.EventsOf(FileOp::kWrite)) out.push_back(e.Bytes);
    return out;
  }
};

TEST_F(ReaderWriter, ReaderTakesWholeBlocksThenTheRemainder) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> reads;
  };
  // An empty file expects no read at all, and an exact multiple of 65536 no extra empty read at
  // the end: 131072 gives two reads, 131073 a third of one byte.
  const Case cases[] = {{0, {}},
                        {1, {1}},
                        {65535, {65535}},
                        {65536, {65536}},
                        {65537, {65536, 1}},
                        {131072, {65536, 65536}},
                        {131073, {65536, 65536, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Events pile up over the cases; without the clear, the sizes and the close count below would
    // include earlier files.
    files.Clear();
    const std::vector<uint8_t> bytes = TestBytes(c.size, 5);
    TempDir::Put("IN", bytes);
    ASSERT_EQ(reader.OpenForReading("IN"), 0);
    EXPECT_EQ(reader.FileSize(), int64_t(c.size));
    std::vector<uint8_t> got(c.size);
    for (uint8_t& b : got) b = reader.ReadNextByte();
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(ReadSizes(), c.reads);
    // Taking the last byte is not yet reading past the end; that takes a further request.
    EXPECT_FALSE(reader.ReadPastEnd());
    // Beyond the end: zero bytes, no further read, and the reader remembers it.
    EXPECT_EQ(reader.ReadNextByte(), 0);
    EXPECT_EQ(reader.ReadNextByte(), 0);
    EXPECT_TRUE(reader.ReadPastEnd());
    EXPECT_EQ(ReadSizes(), c.reads);
    reader.Close();
    EXPECT_EQ(files.EventsOf(FileOp::kClose).size(), 1u);
  }
}

// Reading needs read access only: a read-only file is read like any other.
TEST_F(ReaderWriter, ReaderOpensForReadingAndGivesTheOpenStatus) {
  // A failed open is returned as an errno value and does not end the program, unlike the later
  // failures.
  EXPECT_EQ(reader.OpenForReading("MISSING"), ENOENT);
  TempDir::Put("RO", {1});
  std::filesystem::permissions("RO", std::filesystem::perms::owner_read);
  ASSERT_EQ(reader.OpenForReading("RO"), 0);
  EXPECT_EQ(reader.ReadNextByte(), 1);
  reader.Close();
  std::filesystem::create_directory("DIR");
  EXPECT_EQ(reader.OpenForReading("DIR"), EISDIR);
}

TEST_F(ReaderWriter, ReaderMeasuresFilesBeyond4GiB) {
  // 5368709243 bytes, above 2^32: a size cut to 32 bits would come out as 1073741947.
  const int64_t size = (int64_t{5} << 30) + 123;
  TempDir::Put("BIG", {7});
  std::error_code ec;
  std::filesystem::resize_file("BIG", std::uintmax_t(size), ec);
  if (ec) GTEST_SKIP() << "no sparse file here: " << ec.message();
  ASSERT_EQ(reader.OpenForReading("BIG"), 0);
  EXPECT_EQ(reader.FileSize(), size);
  EXPECT_EQ(reader.ReadNextByte(), 7);
  // The extended part reads as zeros, the same value a read past the end gives, so only
  // ReadPastEnd tells the two apart.
  EXPECT_EQ(reader.ReadNextByte(), 0);
  EXPECT_FALSE(reader.ReadPastEnd());
  reader.Close();
}

TEST_F(ReaderWriter, WriterWritesFullBlocksAndTheRestAtTheClose) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> writes;
  };
  // 200000 = 3 * 65536 + 3392, hence three full blocks and a rest; exactly 65536 bytes must not
  // cause an empty second write.
  const Case cases[] = {{0, {}},
                        {1, {1}},
                        {65536, {65536}},
                        {65537, {65536, 1}},
                        {200000, {65536, 65536, 65536, 3392}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    files.Clear();
    TempDir::Put("OUT", {9, 9, 9});  // replaced only by the commit
    const std::vector<uint8_t> bytes = TestBytes(c.size, 6);
    ASSERT_EQ(writer.OpenForWriting("OUT"), 0);
    for (const uint8_t b : bytes) writer.WriteNextByte(b);
    writer.Flush();
    // Even flushed data must not show under the final name before the commit.
    EXPECT_EQ(TempDir::GetBytes("OUT"), (std::vector<uint8_t>{9, 9, 9}));
    EXPECT_TRUE(writer.Commit(false, EntryUnderName(files, "OUT")));
    EXPECT_EQ(TempDir::GetBytes("OUT"), bytes);
    EXPECT_EQ(WriteSizes(), c.writes);
    EXPECT_TRUE(files.EventsOf(FileOp::kSync).empty());
  }
}

TEST_F(ReaderWriter, ForcedCommitSyncsBeforeTheOutputTakesItsName) {
  ASSERT_EQ(writer.OpenForWriting("OUT"), 0);
  writer.WriteNextByte(1);
  // No Flush before this, so the commit itself has to write the pending byte. OUT does not exist
  // yet, hence no entry is passed.
  EXPECT_TRUE(writer.Commit(true, std::nullopt));
  // Asserted because the indexing below relies on it. Syncing after the rename could let a crash
  // leave the name on data that never reached the disk.
  ASSERT_EQ(files.events().size(), 4u);
  EXPECT_EQ(files.events()[1].Op, FileOp::kWrite);
  EXPECT_EQ(files.events()[2].Op, FileOp::kSync);
  EXPECT_EQ(files.events()[3].Op, FileOp::kCommit);
  EXPECT_EQ(TempDir::GetBytes("OUT"), std::vector<uint8_t>{1});
}

TEST_F(ReaderWriter, ADiscardedOutputLeavesTheOldFileAndNothingElse) {
  TempDir::Put("OUT", {9, 9, 9});
  ASSERT_EQ(writer.OpenForWriting("OUT"), 0);
  // More than one 65536-byte block, so the discard comes with output beyond a single buffer.
  for (int i = 0; i < 100000; ++i) writer.WriteNextByte(uint8_t(i));
  writer.Discard();
  EXPECT_EQ(TempDir::GetBytes("OUT"), (std::vector<uint8_t>{9, 9, 9}));
  // Only OUT may remain in the directory; a leftover temporary file would make the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(ReaderWriter, FailuresAfterTheOpenEndTheProgramWithTheirCode) {
  struct Case {
    const char* what;
    FileOp op;
    int error;
    bool reading;
    int exitCode;
    std::string message;
    CommitStep step = CommitStep::kName;  // of a failing commit
  };
  // Exit codes group the failures: 100 for reading, 101 for writing, 102 for flushing, renaming
  // and closing. A short read has its own text instead of a system error message.
  const Case cases[] = {
      {"short read", FileOp::kRead, kShortRead, true, 100,
       "Error reading file \"F\": the file ended early (short read)"},
      {"read error", FileOp::kRead, 5, true, 100, "Error reading file \"F\": Input/output error"},
      {"disk full", FileOp::kWrite, 28, false, 101,
       "Error writing file \"F\": No space left on device"},
      {"write error", FileOp::kWrite, 5, false, 101, "Error writing file \"F\": Input/output error"},
      {"sync error", FileOp::kSync, 5, false, 102, "Error flushing file \"F\": Input/output error"},
      {"commit error", FileOp::kCommit, 9, false, 102,
       "Error renaming file \"F\": Bad file descriptor"},
      {"close error at the commit", FileOp::kCommit, 5, false, 102,
       "Error closing file \"F\": Input/output error", CommitStep::kClose},
      {"flush error at the commit", FileOp::kCommit, 5, false, 102,
       "Error flushing file \"F\": Input/output error", CommitStep::kSync},
      {"directory flush error after the rename", FileOp::kCommit, 5, false, 102,
       "Error flushing the directory of file \"F\" after it took its name: Input/output error",
       CommitStep::kDirectorySync},
      {"reader close error", FileOp::kClose, 5, true, 102,
       "Error closing file \"F\": Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 70000 bytes span two blocks, 65536 and 4464. The file also exists in the writing cases,
    // where the commit is given its entry.
    TempDir::Put("F", TestBytes(70000));
    files.forcedCommitStep = c.step;
    // The handler holds c by reference, so it is removed at the end of each pass, before c goes
    // away.
    files.Fail([&](const FileEvent& e) -> std::optional<int> {
      if (e.Op == c.op) return c.error;
      return std::nullopt;
    });
    try {
      if (c.reading) {
        // A new reader or writer for each case keeps the state of a failed one out of the next.
        ByteReader r(files, *buffer, shell);
        ASSERT_EQ(r.OpenForReading("F"), 0);
        for (int i = 0; i < 70000; ++i) r.ReadNextByte();
        r.Close();
      } else {
        ByteWriter w(files, *buffer, shell);
        ASSERT_EQ(w.OpenForWriting("F"), 0);
        for (int i = 0; i < 70000; ++i) w.WriteNextByte(uint8_t(i));
        // Forced, because an unforced commit records no sync and the sync error case would never
        // fail.
        EXPECT_TRUE(w.Commit(true, EntryUnderName(files, "F")));
      }
      ADD_FAILURE() << "the failure did not end the program";
    } catch (const FatalIoExit& exit) {
      EXPECT_EQ(exit.Failure.ExitCode, c.exitCode);
      EXPECT_EQ(exit.Failure.Message, c.message);
    }
    files.Fail(nullptr);
  }
}

}  // namespace
}  // namespace wex::testing
