// A run's output: written apart from its name and put there only complete, replacing only
// what it was told it may; nothing of it is left after a discard, a destruction or a
// signal, also when its directory was renamed meanwhile; the final name's old file,
// symbolic link or target is never written through. Both ways of waiting for the name are
// tried: unnamed (O_TMPFILE, where the file system has it) and under a temporary name.
#include "platform/os/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/error_reason.h"
#include "platform/os/file.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Waiting = OutputFile::Waiting;

// Checks that output under construction lives in a temporary file and reaches its final name only
// through Commit, whatever else ends the run. The usual path is Create, Write, then Commit or
// Discard, and after each the tests look at both the final name and the temporaries left in the
// directory. Names are relative to a TempDir made first in each test. Endings that take the whole
// process down are tried in a forked child, while the parent inspects the directory afterwards.
// The span made here only views the string, which must outlive it.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Returns void because the ASSERT macros need it; a failure leaves this helper but does not stop
// the calling test.
void WriteAll(OutputFile& out, const std::string& text) {
  std::size_t written = 0;
  ASSERT_EQ(out.Write(Bytes(text), written), 0);
  ASSERT_EQ(written, text.size());
}

// What stands under the name now, as a run sees it when the overwrite is confirmed.
std::optional<FileIdentity> Entry(const std::string& name) {
  FileIdentity identity;
  if (IdentifyName(name, identity) != 0) return std::nullopt;
  return identity;
}

class OutputFileTest : public ::testing::TestWithParam<Waiting> {
 protected:
  // An output of this test's kind; the unnamed kind is skipped where the file system has
  // no unnamed files.
  bool Start(OutputFile& out, const std::string& name) {
    EXPECT_EQ(out.Create(name), 0);
    if (GetParam() == Waiting::kUnnamedWherePossible && !out.isUnnamed()) return false;
    return out.isOpen();
  }
  // The temporary names a waiting output leaves in its directory while it is written.
  std::size_t WaitingNames() const { return GetParam() == Waiting::kNamed ? 1u : 0u; }
};

INSTANTIATE_TEST_SUITE_P(Waiting, OutputFileTest,
                         ::testing::Values(Waiting::kUnnamedWherePossible, Waiting::kNamed),
                         [](const auto& info) {
                           return info.param == Waiting::kNamed ? "Named" : "Unnamed";
                         });

#define START(out, name)                                                   \
  if (!Start(out, name)) GTEST_SKIP() << "no unnamed files on this file system"

TEST_P(OutputFileTest, TheNameGetsTheOutputOnlyAtTheCommit) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed);
    TempDir dir(TempDir::kEnter);
    if (existed) TempDir::Put("out", "old content");
    const std::optional<FileIdentity> confirmed = Entry("out");
    OutputFile out(GetParam());
    START(out, "out");
    WriteAll(out, "new");
    EXPECT_EQ(fs::exists("out"), existed);
    if (existed) {
      EXPECT_EQ(TempDir::Get("out"), "old content");
    }
    EXPECT_EQ(TempDir::TemporaryOutputs().size(), WaitingNames());
    EXPECT_TRUE(out.Commit(existed, confirmed).ok());
    EXPECT_EQ(TempDir::Get("out"), "new");
    EXPECT_EQ(TempDir::Entries(), std::vector<std::string>{"out"});
  }
}

// Only the confirmed entry is replaced; a name taken by any other (made, or put in place of
// the confirmed one, by another program during the run) keeps it, and the output goes.
TEST_P(OutputFileTest, OnlyWhatWasConfirmedIsReplaced) {
  struct Case {
    const char* what;
    bool existsAtStart;
    bool confirm;
    // What another program does while the output is written.
    void (*meanwhile)();
    bool replaced;
    std::string left;  // under the name afterwards
  };
  const Case cases[] = {
      {"appeared, nothing confirmed", false, false, [] { TempDir::Put("out", "theirs"); }, false,
       "theirs"},
      {"existed, not confirmed", true, false, [] {}, false, "old"},
      {"confirmed, then replaced by another file", true, true,
       [] {
         TempDir::Put("other", "theirs");
         fs::rename("other", "out");
       },
       false, "theirs"},
      {"confirmed, then written to in place", true, true, [] { TempDir::Put("out", "changed"); },
       true, "new"},
      {"confirmed, then gone", true, true, [] { fs::remove("out"); }, true, "new"},
      {"confirmed and unchanged", true, true, [] {}, true, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(TempDir::kEnter);
    if (c.existsAtStart) TempDir::Put("out", "old");
    const std::optional<FileIdentity> confirmed =
        c.confirm ? Entry("out") : std::optional<FileIdentity>();
    OutputFile out(GetParam());
    START(out, "out");
    WriteAll(out, "new");
    c.meanwhile();
    const CommitResult result = out.Commit(true, confirmed);
    EXPECT_EQ(result.ok(), c.replaced);
    EXPECT_EQ(result.NameTaken(), !c.replaced);
    EXPECT_EQ(TempDir::Get("out"), c.left);
    EXPECT_EQ(TempDir::Entries(), std::vector<std::string>{"out"});
  }
}

TEST_P(OutputFileTest, DiscardAndDestructionLeaveTheOldFileAndNoTemporary) {
  for (const bool existed : {false, true}) {
    for (const bool destroy : {false, true}) {
      SCOPED_TRACE(::testing::Message() << existed << destroy);
      TempDir dir(TempDir::kEnter);
      if (existed) TempDir::Put("out", "old content");
      {
        OutputFile out(GetParam());
        START(out, "out");
        WriteAll(out, "half");
        if (!destroy) {
          EXPECT_EQ(out.Discard(), 0);
        }
      }
      EXPECT_EQ(fs::exists("out"), existed);
      if (existed) {
        EXPECT_EQ(TempDir::Get("out"), "old content");
      }
      EXPECT_TRUE(TempDir::TemporaryOutputs().empty());
    }
  }
}

// The output belongs to the directory it was started in, whatever its path is later.
TEST_P(OutputFileTest, ARenamedDirectoryGetsItsOutputOrLosesItsTemporaryFile) {
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit);
    TempDir dir(TempDir::kEnter);
    fs::create_directory("sub");
    OutputFile out(GetParam());
    START(out, "sub/out");
    WriteAll(out, "new");
    fs::rename("sub", "moved");
    if (commit) {
      EXPECT_TRUE(out.Commit(true, std::nullopt).ok());
      EXPECT_EQ(TempDir::Entries("moved"), std::vector<std::string>{"out"});
    } else {
      EXPECT_EQ(out.Discard(), 0);
      EXPECT_TRUE(TempDir::Entries("moved").empty());
    }
    EXPECT_FALSE(fs::exists("sub"));
  }
}

TEST_P(OutputFileTest, OwnerOnlyAndInTheDestinationsDirectory) {
  TempDir dir(TempDir::kEnter);
  fs::create_directory("sub");
  const mode_t old = ::umask(022);
  OutputFile out(GetParam());
  const bool started = Start(out, "sub/out");
  ::umask(old);
  if (!started) GTEST_SKIP() << "no unnamed files on this file system";
  EXPECT_EQ(TempDir::TemporaryOutputs("sub").size(), WaitingNames());
  EXPECT_TRUE(TempDir::TemporaryOutputs().empty());
  ASSERT_TRUE(out.Commit(true, std::nullopt).ok());
  struct stat st;
  ASSERT_EQ(::stat("sub/out", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_P(OutputFileTest, ASymbolicLinkIsReplacedAsANameAndItsTargetIsUntouched) {
  TempDir dir(TempDir::kEnter);
  fs::create_directory("elsewhere");
  TempDir::Put("elsewhere/target", "precious");
  fs::create_symlink("elsewhere/target", "link");
  fs::create_symlink("elsewhere/missing", "dangling");
  for (const char* name : {"link", "dangling"}) {
    SCOPED_TRACE(name);
    const std::optional<FileIdentity> confirmed = Entry(name);
    OutputFile out(GetParam());
    START(out, name);
    WriteAll(out, "decoded");
    ASSERT_TRUE(out.Commit(false, confirmed).ok());
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_EQ(TempDir::Get(name), "decoded");
  }
  EXPECT_EQ(TempDir::Get("elsewhere/target"), "precious");
  EXPECT_FALSE(fs::exists("elsewhere/missing"));
}

TEST_P(OutputFileTest, ADestinationThatIsNoFileIsRefusedBeforeAnythingIsCreated) {
  TempDir dir(TempDir::kEnter);
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");
  TempDir::Put("locked", "keep");
  fs::permissions("locked", fs::perms::owner_read);
  fs::create_symlink("/dev/null", "to-device");
  fs::create_symlink("pipe", "to-pipe");
  fs::create_symlink("folder", "to-folder");
  struct Case {
    const char* name;
    int error;
  };
  const Case cases[] = {{"pipe", kNotARegularFile},      {"folder", EISDIR},
                        {"/dev/null", kNotARegularFile}, {"locked", EACCES},
                        {"", ENOENT},                    {"missing-dir/out", ENOENT},
                        {"to-device", kNotARegularFile}, {"to-pipe", kNotARegularFile},
                        {"to-folder", EISDIR}};
  for (const Case& c : cases) {
    OutputFile out(GetParam());
    EXPECT_EQ(out.Create(c.name), c.error) << c.name;
    EXPECT_FALSE(out.isOpen());
  }
  EXPECT_TRUE(TempDir::TemporaryOutputs().empty());
  EXPECT_EQ(TempDir::Get("locked"), "keep");
  EXPECT_TRUE(fs::is_symlink("to-device"));
}

// "/dev/stdout" and its kind lead to whatever the program's standard output is, a regular
// file too: such a name is never replaced (as the superuser it would replace the system's
// link), and the message points at "-".
TEST_P(OutputFileTest, ALinkToAStandardStreamIsRefused) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("captured", "kept");
  fs::create_symlink("/proc/self/fd/1", "to-stdout");
  fs::create_symlink("captured", "to-captured");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open("captured", O_WRONLY);
    if (fd < 0 || ::dup2(fd, 1) != 1) ::_exit(90);
    OutputFile viaProc(GetParam());
    OutputFile viaLink(GetParam());
    ::_exit(viaProc.Create("to-stdout") == kNotARegularFile &&
                    viaLink.Create("to-captured") == kNotARegularFile
                ? 0
                : 91);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_symlink("to-stdout"));
  EXPECT_EQ(TempDir::Get("captured"), "kept");
  EXPECT_EQ(ErrorReason(kNotARegularFile), "not a regular file; use - for a standard stream");
}

// Each signal that ends the program removes the unfinished output; the old file stays.
TEST_P(OutputFileTest, AnEndingSignalRemovesTheTemporaryFile) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, SIGXCPU}) {
    SCOPED_TRACE(sig);
    TempDir dir(TempDir::kEnter);
    fs::create_directory("sub");
    TempDir::Put("sub/out", "old content");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OutputFile out(GetParam());
      if (out.Create("sub/out") != 0) ::_exit(99);
      std::size_t written = 0;
      out.Write(Bytes("half of it"), written);
      // The directory moves: the temporary file is found all the same.
      ::rename("sub", "moved");
      ::raise(sig);
      ::_exit(98);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An unnamed output needs no handler: the signal may end the program itself.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), 128 + sig);
    EXPECT_EQ(TempDir::Get("moved/out"), "old content");
    EXPECT_EQ(TempDir::Entries("moved"), std::vector<std::string>{"out"});
  }
}

// Held by a global, so that nothing destroys it at the exit.
OutputFile* gNeverDestroyed = nullptr;

TEST_P(OutputFileTest, AnExitWithoutCommitRemovesTheTemporaryFile) {
  TempDir dir(TempDir::kEnter);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    gNeverDestroyed = new OutputFile(GetParam());  // the exit itself must clean up
    if (gNeverDestroyed->Create("out") != 0) ::_exit(99);
    std::exit(101);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_TRUE(TempDir::Entries().empty());
}

// Not even SIGKILL leaves an unnamed output behind.
TEST(UnnamedOutputTest, NothingIsLeftWhateverEndsTheProgram) {
  TempDir dir(TempDir::kEnter);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputFile out;
    if (out.Create("out") != 0) ::_exit(99);
    std::size_t written = 0;
    out.Write(Bytes("plain text"), written);
    const char unnamed = out.isUnnamed() ? 'u' : 'n';
    if (::write(ready[1], &unnamed, 1) != 1) ::_exit(98);
    ::pause();
    ::_exit(97);
  }
  ::close(ready[1]);
  char unnamed = 0;
  ASSERT_EQ(::read(ready[0], &unnamed, 1), 1);
  ::close(ready[0]);
  const std::vector<std::string> whileWritten = TempDir::Entries();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  if (unnamed != 'u') GTEST_SKIP() << "no unnamed files on this file system";
  EXPECT_TRUE(whileWritten.empty());
  EXPECT_TRUE(TempDir::Entries().empty());
}

}  // namespace
}  // namespace wex
