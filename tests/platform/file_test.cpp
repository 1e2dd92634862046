// Files: opening, creating, block reads and writes, sizes, closing, deleting and renaming.
#include "platform/os/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/os/file_names.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Gives a view of the string's bytes without a copy. The string must outlive it, which holds for a
// temporary inside the call that uses it, but a span kept from a literal would dangle after the
// statement.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Reading needs read access only: a read-only file opens (for reading) like any other.
TEST(FileTest, OpenExistingReadsAnyExistingRegularFile) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("plain.txt", "data");
  TempDir::Put("locked.txt", "keep");
  fs::permissions("locked.txt",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory("folder");
  struct Case {
    const char* name;
    int error;
  };
  // The errors are told apart: a missing or empty name gives ENOENT and a directory gives EISDIR.
  const Case cases[] = {
      {"plain.txt", 0},        {"locked.txt", 0},   {"missing.txt", ENOENT},
      {"folder", EISDIR},      {"", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File f;
    EXPECT_EQ(f.OpenExisting(c.name), c.error);
    EXPECT_EQ(f.isOpen(), c.error == 0);
    if (c.error == 0) {
      // The buffer is larger than either file, and both contents have four characters, so a short
      // count of 4 is expected for both.
      std::vector<uint8_t> buffer(10);
      std::size_t got = 0;
      EXPECT_EQ(f.Read(buffer, got), 0);
      EXPECT_EQ(got, 4u);
      std::size_t written = 0;
      EXPECT_EQ(f.Write(Bytes("XY"), written), EBADF) << "opened for reading only";
    }
  }
  EXPECT_EQ(TempDir::Get("locked.txt"), "keep");
}

// The erase's way to write: the very file that was opened, never another one now under
// its name, and never a read-only file (refused to the superuser as well).
TEST(FileTest, ReopenForWritingWritesTheOpenFileFromTheStart) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("f.bin", "abcdef");
  TempDir::Put("locked.bin", "keep");
  fs::permissions("locked.bin", fs::perms::owner_read);
  File f;
  ASSERT_EQ(f.OpenExisting("f.bin"), 0);
  // Another file takes the name meanwhile; the open one is the one written.
  fs::rename("f.bin", "moved.bin");
  // Now the old name leads to a different file. A reopen that went by the name would write into
  // this one.
  TempDir::Put("f.bin", "other");
  ASSERT_EQ(f.ReopenForWriting(), 0);
  // The position is set explicitly before writing, so the first byte written replaces the first
  // byte of the file.
  ASSERT_EQ(f.Seek(0), 0);
  std::size_t n = 0;
  ASSERT_EQ(f.Write(Bytes("XY"), n), 0);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(f.Close(), 0);
  // Two bytes are replaced and the other four stay, so reopening must not empty the file.
  EXPECT_EQ(TempDir::Get("moved.bin"), "XYcdef");
  EXPECT_EQ(TempDir::Get("f.bin"), "other");

  File locked;
  ASSERT_EQ(locked.OpenExisting("locked.bin"), 0);
  // A refused reopen must leave the existing descriptor in place, since the caller may still want
  // to read from it.
  EXPECT_EQ(locked.ReopenForWriting(), EACCES);
  EXPECT_TRUE(locked.isOpen()) << "still open for reading";
  EXPECT_EQ(locked.Close(), 0);
  EXPECT_EQ(TempDir::Get("locked.bin"), "keep");
}

TEST(FileTest, CreateMakesOrEmptiesAFile) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("old.txt", "old content");
  File f;
  ASSERT_EQ(f.Create("old.txt"), 0);
  // Starts at a value no file can have, so the 0 below must come from Size.
  int64_t size = -1;
  ASSERT_EQ(f.Size(size), 0);
  EXPECT_EQ(size, 0);
  ASSERT_EQ(f.Create("new.txt"), 0);  // closes old.txt first
  EXPECT_EQ(f.Close(), 0);
  EXPECT_TRUE(fs::exists("new.txt"));
  EXPECT_EQ(fs::file_size("old.txt"), 0u);
}

TEST(FileTest, CreateRefusesAReadOnlyFileAndLeavesIt) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("locked.txt", "keep");
  fs::permissions("locked.txt", fs::perms::owner_read);
  File f;
  EXPECT_EQ(f.Create("locked.txt"), EACCES);
  EXPECT_EQ(TempDir::Get("locked.txt"), "keep");
  fs::create_directory("folder");
  EXPECT_EQ(f.Create("folder"), EISDIR);
  // Create makes the file but not the directory it is to lie in.
  EXPECT_EQ(f.Create("nodir/x.txt"), ENOENT);
}

TEST(FileTest, BlocksComeBackAsWrittenAndShortOnlyAtTheEnd) {
  TempDir dir(TempDir::kEnter);
  std::vector<uint8_t> data(100000);
  // The added i / 256 shifts the pattern by one for each 256 bytes, so neighbouring pieces of that
  // length differ and a misplaced one would show.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + i / 256);
  File f;
  ASSERT_EQ(f.Create("blocks.bin"), 0);
  std::size_t n = 0;
  ASSERT_EQ(f.Write(data, n), 0);
  EXPECT_EQ(n, data.size());
  ASSERT_EQ(f.Close(), 0);

  ASSERT_EQ(f.OpenExisting("blocks.bin"), 0);
  std::vector<uint8_t> back;
  // The block is smaller than the file, so reading takes more than one step: 100000 = 65535 +
  // 34465.
  std::vector<uint8_t> block(65535);
  std::vector<std::size_t> counts;
  for (;;) {
    ASSERT_EQ(f.Read(block, n), 0);
    counts.push_back(n);
    back.insert(back.end(), block.begin(), block.begin() + long(n));
    // A short count marks the end. If the length were an exact multiple of the block, one more
    // read would return 0 and end the loop too.
    if (n < block.size()) break;
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{65535, 34465}));
  EXPECT_EQ(back, data);
  // Reading on at the end is no error. It succeeds with a count of 0.
  ASSERT_EQ(f.Read(block, n), 0);
  EXPECT_EQ(n, 0u) << "at the end of the file";
}

TEST(FileTest, WriteReportsAFullDevice) {
  File f;
  // This device accepts the open and refuses writes with ENOSPC. Create lets it through although
  // OpenExisting refuses devices.
  ASSERT_EQ(f.Create("/dev/full"), 0);
  // The odd starting value shows that a failed write sets the count to 0 instead of leaving it
  // alone.
  std::size_t n = 99;
  EXPECT_EQ(f.Write(Bytes("abc"), n), ENOSPC);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(f.Close(), 0);
}

// A FIFO without a writer, a device, a socket or a directory is no file to read or write,
// and none of them may hold the open (a blocking open would hang this test).
TEST(FileTest, OpenExistingRefusesAllButRegularFilesWithoutWaiting) {
  TempDir dir(TempDir::kEnter);
  // Opening a FIFO for reading normally waits until somebody opens it for writing, and nobody does
  // here.
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");
  fs::create_symlink("pipe", "link-to-pipe");
  TempDir::Put("plain", "data");
  fs::create_symlink("plain", "link-to-plain");
  struct Case {
    const char* name;
    bool opens;
  };
  // Links are followed and judged by their target, so the link to the FIFO is refused and the one
  // to the plain file opens.
  const Case cases[] = {{"pipe", false},   {"link-to-pipe", false}, {"folder", false},
                        {"/dev/null", false}, {"/dev/full", false},  {"/dev/zero", false},
                        {"plain", true},   {"link-to-plain", true}};
  for (const Case& c : cases) {
    File f;
    const int error = f.OpenExisting(c.name);
    EXPECT_EQ(error == 0, c.opens) << c.name << ": " << error;
    EXPECT_EQ(f.isOpen(), c.opens) << c.name;
  }
}

TEST(FileTest, AnOpenedFileReadsNormallyAfterTheNonBlockingOpen) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("plain", "data");
  File f;
  ASSERT_EQ(f.OpenExisting("plain"), 0);
  std::vector<uint8_t> into(10);
  std::size_t got = 0;
  // The way the file was opened must not show in later reads: the four bytes arrive with no error.
  ASSERT_EQ(f.Read(into, got), 0);
  EXPECT_EQ(got, 4u);
}

TEST(FileTest, IdentityTellsTheFileItsNamesAndItsChanges) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("a", "data");
  fs::create_hard_link("a", "b");
  fs::create_symlink("a", "c");
  File f;
  ASSERT_EQ(f.OpenExisting("a"), 0);
  // The first one describes the open descriptor, and the other three describe what the names lead
  // to.
  FileIdentity open, a, b, c;
  ASSERT_EQ(f.Identify(open), 0);
  ASSERT_EQ(IdentifyName("a", a), 0);
  ASSERT_EQ(IdentifyName("b", b), 0);
  ASSERT_EQ(IdentifyName("c", c), 0);
  EXPECT_TRUE(open.Regular);
  EXPECT_EQ(open.Size, 4);
  // The hard link counts as a second name, while the symbolic link does not.
  EXPECT_EQ(open.Links, 2u);
  EXPECT_TRUE(a.SameFileAs(open));
  EXPECT_TRUE(b.SameFileAs(open));
  // IdentifyName looks at the link itself and does not follow it, so c is a different file from
  // the one that is open.
  EXPECT_TRUE(c.SymbolicLink);
  EXPECT_FALSE(c.SameFileAs(open));
  EXPECT_EQ(IdentifyName("missing", a), ENOENT);

  // Both names share one file, so it grows from 4 to 11 bytes under the open descriptor. The
  // identity stays the same, but the comparison for changes must notice it.
  TempDir::Put("b", "longer data");  // through the other name
  FileIdentity later;
  ASSERT_EQ(f.Identify(later), 0);
  EXPECT_TRUE(later.SameFileAs(open));
  EXPECT_FALSE(later.UnchangedFrom(open));
}

TEST(FileTest, OperationsOnAClosedFileFail) {
  File f;
  std::vector<uint8_t> b(4);
  std::size_t n = 0;
  int64_t size = 0;
  EXPECT_EQ(f.Read(b, n), EBADF);
  EXPECT_EQ(f.Write(b, n), EBADF);
  EXPECT_EQ(f.Size(size), EBADF);
  EXPECT_EQ(f.Seek(0), EBADF);
  EXPECT_EQ(f.Sync(), EBADF);
  // Closing a file that is not open succeeds, unlike the other operations, so a caller may close
  // without asking first.
  EXPECT_EQ(f.Close(), 0);
}

TEST(FileTest, SparseFileOfFiveGibibytesReportsItsExactSize) {
  TempDir dir(TempDir::kEnter);
  // The 5 is widened before the shift, because 5 << 30 does not fit into a 32-bit int. The value
  // is 5368709120.
  constexpr int64_t kSize = int64_t(5) << 30;
  File f;
  ASSERT_EQ(f.Create("sparse.bin"), 0);
  // Seeking beyond the end and writing one byte sets the length without writing what lies between,
  // so on file systems with sparse files the gap takes up hardly any space.
  ASSERT_EQ(f.Seek(kSize - 1), 0);
  std::size_t n = 0;
  ASSERT_EQ(f.Write(Bytes("z"), n), 0);
  ASSERT_EQ(f.Sync(), 0);
  ASSERT_EQ(f.Close(), 0);
  ASSERT_EQ(f.OpenExisting("sparse.bin"), 0);
  int64_t size = 0;
  ASSERT_EQ(f.Size(size), 0);
  EXPECT_EQ(size, kSize);
  // The last byte is where it was written, past every 32-bit offset.
  ASSERT_EQ(f.Seek(kSize - 1), 0);
  // There is room for two bytes, so a count of 1 also proves that nothing follows the last one.
  std::vector<uint8_t> last(2);
  ASSERT_EQ(f.Read(last, n), 0);
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(last[0], 'z');
}

TEST(FileTest, MovedFileKeepsItsDescriptor) {
  TempDir dir(TempDir::kEnter);
  File a;
  ASSERT_EQ(a.Create("m.txt"), 0);
  File b = std::move(a);
  // The source has to give up its descriptor. If both objects kept it, one could close it under
  // the other.
  EXPECT_FALSE(a.isOpen());
  ASSERT_TRUE(b.isOpen());
  std::size_t n = 0;
  EXPECT_EQ(b.Write(Bytes("ok"), n), 0);
  EXPECT_EQ(b.Close(), 0);
  EXPECT_EQ(TempDir::Get("m.txt"), "ok");
}

TEST(FileTest, NamesAreCodePage437OnTheInsideAndUtf8OnDisk) {
  TempDir dir(TempDir::kEnter);
  File f;
  ASSERT_EQ(f.Create("caf\x82.txt"), 0);  // é is 130 in code page 437
  EXPECT_EQ(f.Close(), 0);
  // The byte 0x82 inside the program must appear on disk as the two UTF-8 bytes of é, and the open
  // below must find the file again by the same inner name.
  EXPECT_TRUE(fs::exists("café.txt"));
  EXPECT_EQ(f.OpenExisting("caf\x82.txt"), 0);
}

// RenameFile, and its way for file systems without renameat2's RENAME_NOREPLACE.
class RenameTest : public ::testing::TestWithParam<int (*)(std::string_view, std::string_view)> {};

TEST_P(RenameTest, RenamingOntoAnExistingNameFailsAndKeepsBoth) {
  const auto rename = GetParam();
  TempDir dir(TempDir::kEnter);
  TempDir::Put("a.txt", "AAA");
  TempDir::Put("b.txt", "BBB");
  // The plain POSIX rename would silently replace b.txt. Both functions must refuse instead and
  // leave the two files as they were.
  EXPECT_EQ(rename("a.txt", "b.txt"), EEXIST);
  EXPECT_EQ(TempDir::Get("a.txt"), "AAA");
  EXPECT_EQ(TempDir::Get("b.txt"), "BBB");
  fs::create_directory("d");
  // The target being a directory does not mean moving into it. The name is taken, so the answer is
  // again EEXIST.
  EXPECT_EQ(rename("a.txt", "d"), EEXIST);
  EXPECT_EQ(TempDir::Get("a.txt"), "AAA");
  fs::create_directory("e");
  EXPECT_EQ(rename("e", "b.txt"), EEXIST);
  EXPECT_EQ(TempDir::Get("b.txt"), "BBB");
  EXPECT_TRUE(fs::is_directory("e"));
}

TEST_P(RenameTest, RenameMovesToAFreeName) {
  const auto rename = GetParam();
  TempDir dir(TempDir::kEnter);
  TempDir::Put("a.txt", "AAA");
  fs::create_directory("sub");
  EXPECT_EQ(rename("a.txt", "sub/c.txt"), 0);
  EXPECT_FALSE(fs::exists("a.txt"));
  EXPECT_EQ(TempDir::Get("sub/c.txt"), "AAA");
  // The one-character name of character 255 (the erase's last name for a file).
  EXPECT_EQ(rename("sub/c.txt", "\xFF"), 0);
  EXPECT_FALSE(fs::exists("sub/c.txt"));
  // Character 255 is written to disk as U+00A0, the no-break space.
  EXPECT_EQ(TempDir::Get("\u00A0"), "AAA");
  // Directories cannot normally be given hard links, so the variant that works by linking needs
  // another way for them and is held to the same result.
  EXPECT_EQ(rename("sub", "sub2"), 0) << "directories rename too";
  EXPECT_TRUE(fs::is_directory("sub2"));
  EXPECT_FALSE(fs::exists("sub"));
  EXPECT_EQ(rename("missing", "x"), ENOENT);
  EXPECT_EQ(rename("", "x"), ENOENT);
  // A failed rename must not leave anything under the new name.
  EXPECT_FALSE(fs::exists("x"));
}

// Runs each RenameTest with both functions. The lambda names the first one renameat2 and any
// further one link, so a third function would need a name of its own, because test names must be
// unique.
INSTANTIATE_TEST_SUITE_P(FileNamesTest, RenameTest,
                         ::testing::Values(&RenameFile, &RenameFileByLink),
                         [](const auto& info) { return info.index == 0 ? "renameat2" : "link"; });

TEST(FileNamesTest, DeleteRemovesFilesOnly) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("a.txt", "A");
  fs::create_directory("d");
  EXPECT_EQ(DeleteFile("a.txt"), 0);
  EXPECT_FALSE(fs::exists("a.txt"));
  EXPECT_EQ(DeleteFile("a.txt"), ENOENT);
  // Just the failure is required here, not a particular error, and the directory must still exist
  // afterwards.
  EXPECT_NE(DeleteFile("d"), 0);
  EXPECT_TRUE(fs::is_directory("d"));
  EXPECT_EQ(DeleteFile(""), ENOENT);
}

}  // namespace
}  // namespace wex
