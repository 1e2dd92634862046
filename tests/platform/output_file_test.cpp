// A run's output: written apart from its name and put there only complete; nothing of it
// is left after a discard, a destruction or a signal; the final name's old file, symbolic
// link or target is never written through.
#include "platform/os/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Checks that output under construction lives in a temporary file and reaches its final name only
// through Commit, whatever else ends the run. The usual path is Create, Write, then Commit or
// Discard, and after each the tests look at both the final name and the temporaries left in the
// directory. Names are relative to a TempDir made first in each test. Endings that take the whole
// process down are tried in a forked child, while the parent inspects the directory afterwards.
// The span made here only views the string, which must outlive it.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Matches names that begin with the prefix and does not descend into subdirectories, so a
// temporary in "sub" is not found by a search of the current directory.
std::vector<std::string> Temporaries(const fs::path& directory = ".") {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().rfind(kTemporaryOutputPrefix, 0) == 0)
      found.push_back(entry.path().string());
  return found;
}

// Returns void because the ASSERT macros need it; a failure leaves this helper but does not stop
// the calling test.
void WriteAll(OutputFile& out, const std::string& text) {
  std::size_t written = 0;
  ASSERT_EQ(out.Write(Bytes(text), written), 0);
  ASSERT_EQ(written, text.size());
}

TEST(OutputFileTest, TheNameGetsTheOutputOnlyAtTheCommit) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed);
    TempDir dir;
    if (existed) TempDir::Put("out", "old content");
    OutputFile out;
    ASSERT_EQ(out.Create("out"), 0);
    WriteAll(out, "new");
    EXPECT_EQ(fs::exists("out"), existed);
    if (existed) {
      EXPECT_EQ(TempDir::Get("out"), "old content");
    }
    EXPECT_EQ(Temporaries().size(), 1u);
    ASSERT_EQ(out.Commit(existed), 0);
    EXPECT_EQ(TempDir::Get("out"), "new");
    EXPECT_TRUE(Temporaries().empty());
  }
}

TEST(OutputFileTest, DiscardAndDestructionLeaveTheOldFileAndNoTemporary) {
  for (const bool existed : {false, true}) {
    for (const bool destroy : {false, true}) {
      SCOPED_TRACE(::testing::Message() << existed << destroy);
      TempDir dir;
      if (existed) TempDir::Put("out", "old content");
      {
        // The inner scope ends the object's life before the checks. With destroy set the
        // destructor alone must clean up; otherwise it runs after a Discard and must do no harm.
        OutputFile out;
        ASSERT_EQ(out.Create("out"), 0);
        WriteAll(out, "half");
        if (!destroy) {
          EXPECT_EQ(out.Discard(), 0);
        }
      }
      EXPECT_EQ(fs::exists("out"), existed);
      if (existed) {
        EXPECT_EQ(TempDir::Get("out"), "old content");
      }
      EXPECT_TRUE(Temporaries().empty());
    }
  }
}

TEST(OutputFileTest, OwnerOnlyAndInTheDestinationsDirectory) {
  TempDir dir;
  fs::create_directory("sub");
  // Under this mask an ordinary 0666 creation would give 0644, so the 0600 expected below shows
  // that the mode is restricted by the output file itself.
  const mode_t old = ::umask(022);
  OutputFile out;
  ASSERT_EQ(out.Create("sub/out"), 0);
  ::umask(old);
  EXPECT_EQ(Temporaries("sub").size(), 1u);
  EXPECT_TRUE(Temporaries().empty());
  ASSERT_EQ(out.Commit(true), 0);
  struct stat st;
  ASSERT_EQ(::stat("sub/out", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(OutputFileTest, ASymbolicLinkIsReplacedAsANameAndItsTargetIsUntouched) {
  TempDir dir;
  fs::create_directory("elsewhere");
  TempDir::Put("elsewhere/target", "precious");
  fs::create_symlink("elsewhere/target", "link");
  fs::create_symlink("elsewhere/missing", "dangling");
  for (const char* name : {"link", "dangling"}) {
    SCOPED_TRACE(name);
    OutputFile out;
    ASSERT_EQ(out.Create(name), 0);
    WriteAll(out, "decoded");
    ASSERT_EQ(out.Commit(false), 0);
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ(TempDir::Get(name), "decoded");
  }
  EXPECT_EQ(TempDir::Get("elsewhere/target"), "precious");
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(fs::exists("elsewhere/missing"));
}

TEST(OutputFileTest, ADestinationThatIsNoFileIsRefusedBeforeAnythingIsCreated) {
  TempDir dir;
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");
  TempDir::Put("locked", "keep");
  fs::permissions("locked", fs::perms::owner_read);
  struct Case {
    const char* name;
    int error;
  };
  // The pipe and the device both give ENXIO. The read-only file is refused although replacing a
  // name needs rights on the directory, not on the old file.
  const Case cases[] = {{"pipe", ENXIO}, {"folder", EISDIR}, {"/dev/null", ENXIO},
                        {"locked", EACCES}, {"", ENOENT}, {"missing-dir/out", ENOENT}};
  for (const Case& c : cases) {
    OutputFile out;
    EXPECT_EQ(out.Create(c.name), c.error) << c.name;
    EXPECT_FALSE(out.isOpen());
  }
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_EQ(TempDir::Get("locked"), "keep");
}

TEST(OutputFileTest, AFailedCommitLeavesTheNameAsItWas) {
  TempDir dir;
  fs::create_directory("target");
  TempDir::Put("target/inside", "x");
  OutputFile out;
  ASSERT_EQ(out.Create("target2"), 0);
  // The name becomes a directory with content while the output is written.
  fs::create_directory("target2");
  TempDir::Put("target2/inside", "x");
  // A file cannot take the place of a directory, so the commit has to fail, and it must still
  // remove its own temporary.
  EXPECT_NE(out.Commit(false), 0);
  EXPECT_TRUE(fs::is_directory("target2"));
  EXPECT_TRUE(Temporaries().empty());
}

// Each signal that ends the program removes the unfinished output; the old file stays.
TEST(OutputFileTest, AnEndingSignalRemovesTheTemporaryFile) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    TempDir::Put("out", "old content");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on its own paths, so neither its copy of the TempDir nor the
    // OutputFile is destroyed there. Codes 99 and 98 mean that Create failed or that the signal
    // did not end the process.
    if (child == 0) {
      OutputFile out;
      if (out.Create("out") != 0) ::_exit(99);
      std::size_t written = 0;
      out.Write(Bytes("half of it"), written);
      ::raise(sig);
      ::_exit(98);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The process exits by itself with 128 plus the signal number, 143 for SIGTERM, rather than
    // being killed by the signal.
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_EQ(TempDir::Get("out"), "old content");
    EXPECT_TRUE(Temporaries().empty());
  }
}

// Held by a global, so that nothing destroys it at the exit.
OutputFile* gNeverDestroyed = nullptr;

TEST(OutputFileTest, AnExitWithoutCommitRemovesTheTemporaryFile) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    gNeverDestroyed = new OutputFile;  // the exit itself must clean up
    if (gNeverDestroyed->Create("out") != 0) ::_exit(99);
    // std::exit runs the exit handlers but destroys no locals, so the child's copy of the TempDir
    // does not remove the directory the parent is about to inspect.
    std::exit(101);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_FALSE(fs::exists("out"));
  EXPECT_TRUE(Temporaries().empty());
}

}  // namespace
}  // namespace wex
