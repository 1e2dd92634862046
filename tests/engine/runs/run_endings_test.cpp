// What every way a run can end leaves under the output's name, with and without a file
// there before: the output appears only complete and accepted, an old file keeps its
// content otherwise, and no temporary file is ever left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "engine/runs/advance_progress.h"
#include "tests/engine/runs/run_fixture.h"

namespace wex::testing {
namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

// An ending is what brings the run to its close. The altered cases are split by the answer to the
// question whether to delete the damaged output.
enum class Ending {
  kSuccess, kEsc, kCtrlC, kWrongPassword, kAlteredDelete, kAlteredKeep, kReadFailure,
  kWriteFailure, kDiskFull,
};
// With no file there before, kOld means that nothing may be under the name afterwards.
enum class Left { kOld, kNew, kAlteredOutput };

struct Case {
  const char* what;
  Ending ending;
  Left left;  // under the output's name, when a file was there before (else: nothing)
};

class RunEndings : public RunFixture {
 protected:
  // Makes the run end as the case says; true when the program would have ended.
  bool Arrange(Ending ending, const std::string& source, const std::string& output);
};

// Arrange only sets things up and the caller then starts the run. Keys and answers are queued in
// the shell, the wrong password changes the cipher key, and failures are hooked into the files.
// The caller has to remove the hook and restore the key afterwards.
bool RunEndings::Arrange(Ending ending, const std::string& source, const std::string& output) {
  switch (ending) {
    case Ending::kSuccess: break;
    // Byte 70000 lies well inside the 150000 bytes used here, so the abort comes when part of the
    // output has already been written.
    case Ending::kEsc: shell.PressKeyAtByte(kEscKey, 70000); break;
    case Ending::kCtrlC: shell.PressKeyAtByte(kCtrlCKey, 70000); break;
    case Ending::kWrongPassword: UseKeyOf("not the password"); break;
    case Ending::kAlteredDelete: shell.Answer(RunShell::cmYes); break;
    case Ending::kAlteredKeep: shell.Answer(RunShell::cmNo); break;
    case Ending::kReadFailure:
    case Ending::kWriteFailure:
    case Ending::kDiskFull: {
      // A read failure has to strike the source and a write failure the output. Operation and name
      // are chosen together, since a wrong pair would never match an event and the run would
      // succeed.
      const FileOp op = ending == Ending::kReadFailure ? FileOp::kRead : FileOp::kWrite;
      const std::string name = ending == Ending::kReadFailure ? source : output;
      const int error = ending == Ending::kDiskFull ? ENOSPC : EIO;
      // The values are captured by copy because the hook is called after this function has
      // returned and its locals are gone.
      files.Fail([=](const FileEvent& e) -> std::optional<int> {
        if (e.Op == op && e.Name == name) return error;
        return std::nullopt;
      });
      return true;
    }
  }
  return false;
}

void ExpectNoTemporary() { EXPECT_TRUE(TempDir::TemporaryOutputs().empty()); }

TEST_F(RunEndings, DecodeLeavesAnOutputOnlyWhenItIsCompleteAndAccepted) {
  const std::vector<uint8_t> original = TestBytes(150000);
  // Two of the nine endings leave a new file: success and the altered output that the user keeps.
  // In the others the name has to look as it did before the run.
  const Case cases[] = {
      {"success", Ending::kSuccess, Left::kNew},
      {"Esc", Ending::kEsc, Left::kOld},
      {"Ctrl+C", Ending::kCtrlC, Left::kOld},
      {"wrong password", Ending::kWrongPassword, Left::kOld},
      {"altered, delete", Ending::kAlteredDelete, Left::kOld},
      {"altered, keep", Ending::kAlteredKeep, Left::kAlteredOutput},
      {"read failure", Ending::kReadFailure, Left::kOld},
      {"write failure", Ending::kWriteFailure, Left::kOld},
      {"disk full", Ending::kDiskFull, Left::kOld},
  };
  for (const Case& c : cases) {
    for (const bool existed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.what << (existed ? ", a file there" : ", no file"));
      // The container is made anew in each round because the altered cases write a damaged one
      // over it.
      MakeContainer(original, false, "A.TXT", "A.WEX");
      if (c.ending == Ending::kAlteredDelete || c.ending == Ending::kAlteredKeep) {
        std::vector<uint8_t> container = TempDir::GetBytes("A.WEX");
        // One bit is flipped at offset 1021, which is body byte 1002 behind the 19 header bytes.
        // The header, the length and the stored checksum stay as they were, so the damage is in
        // the data alone.
        container[19 + 2 + 1000] ^= 0x40;
        TempDir::Put("A.WEX", container);
      }
      std::filesystem::remove("OUT");
      if (existed) TempDir::Put("OUT", kOld);
      settings.EncryptedName = "A.WEX";
      settings.DecryptedName = "OUT";
      // Answers are used up in the order they are queued, so this one has to come before the yes
      // or no that Arrange adds. With no file there it must be left out, or it would be taken as
      // the reply about the altered output.
      if (existed) shell.Answer(RunShell::cmOK);  // the overwrite question
      const bool fatal = Arrange(c.ending, "A.WEX", "OUT");
      if (fatal) {
        EXPECT_THROW(Decode(), FatalIoExit);
      } else {
        Decode();
      }
      files.Fail(nullptr);
      // The wrong password case has replaced the key, and the next round's container must be made
      // with the usual one again.
      UseKeyOf(kPassword);
      const Left left = existed || c.left != Left::kOld ? c.left : Left::kOld;
      if (!existed && left == Left::kOld) {
        EXPECT_FALSE(TempDir::Exists("OUT"));
      } else if (left == Left::kOld) {
        EXPECT_EQ(TempDir::GetBytes("OUT"), kOld);
      } else if (left == Left::kNew) {
        EXPECT_EQ(TempDir::GetBytes("OUT"), original);
      } else {
        const std::vector<uint8_t> out = TempDir::GetBytes("OUT");
        // The kept output has its full length and differs in content: the user gets the whole
        // damaged file, not a part of it.
        EXPECT_EQ(out.size(), original.size());
        EXPECT_NE(out, original);
      }
      ExpectNoTemporary();
    }
  }
}

// The same endings are tried for the encode run, without those that need a container to check. The
// source is compared after each round too, as a failed run must not cost the user the original.
TEST_F(RunEndings, EncodeLeavesAContainerOnlyWhenItIsComplete) {
  const std::vector<uint8_t> original = TestBytes(150000);
  const Case cases[] = {
      {"success", Ending::kSuccess, Left::kNew},
      {"Esc", Ending::kEsc, Left::kOld},
      {"Ctrl+C", Ending::kCtrlC, Left::kOld},
      {"read failure", Ending::kReadFailure, Left::kOld},
      {"write failure", Ending::kWriteFailure, Left::kOld},
      {"disk full", Ending::kDiskFull, Left::kOld},
  };
  for (const Case& c : cases) {
    for (const bool existed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.what << (existed ? ", a file there" : ", no file"));
      shell.Reset();
      TempDir::Put("A.TXT", original);
      std::filesystem::remove("A.WEX");
      // No answer is queued for the overwrite question this time, so the run goes on with the
      // shell's default.
      if (existed) TempDir::Put("A.WEX", kOld);
      settings.OriginalName = "A.TXT";
      settings.EncryptedName = "A.WEX";
      const bool fatal = Arrange(c.ending, "A.TXT", "A.WEX");
      if (fatal) {
        EXPECT_THROW(Encode(), FatalIoExit);
      } else {
        Encode();
      }
      files.Fail(nullptr);
      // The content is compared with the complete container, so a file cut short would fail even
      // if it had taken the name.
      if (c.left == Left::kNew) {
        EXPECT_EQ(TempDir::GetBytes("A.WEX"), ExpectedContainer(original, false, "A.TXT"));
      } else if (existed) {
        EXPECT_EQ(TempDir::GetBytes("A.WEX"), kOld);
      } else {
        EXPECT_FALSE(TempDir::Exists("A.WEX"));
      }
      EXPECT_EQ(TempDir::GetBytes("A.TXT"), original);
      ExpectNoTemporary();
    }
  }
}

// A replaced file, or one about to lose its source, is forced to the disk before it takes
// the name; a new one without an erase is not.
TEST_F(RunEndings, TheOutputIsForcedToTheDiskWhereItReplacesOrAnEraseFollows) {
  struct Force {
    bool existed, erase, forced;
  };
  // The first case is the plain new file, and each of the others changes one condition. This shows
  // that replacing a file or erasing the source is enough alone to bring on the sync.
  for (const Force c : {Force{false, false, false}, Force{true, false, true},
                        Force{false, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.existed << c.erase);
    shell.Reset();
    files.Clear();
    TempDir::Put("A.TXT", TestBytes(100));
    std::filesystem::remove("A.WEX");
    if (c.existed) TempDir::Put("A.WEX", kOld);
    settings.OriginalName = "A.TXT";
    settings.EncryptedName = "A.WEX";
    settings.EraseSource = c.erase;
    EXPECT_EQ(Encode(), RunOutcome::kCompleted);
    bool synced = false;
    // The sync is looked for under the container's final name, which is how the events name the
    // output even while it is still a temporary file.
    for (const FileEvent& e : files.events())
      if (e.Op == FileOp::kSync && e.Name == "A.WEX") synced = true;
    EXPECT_EQ(synced, c.forced);
  }
  settings.EraseSource = false;
}

TEST_F(RunEndings, NewContainersAndDecodedFilesAreTheOwnersAlone) {
  // With a mask of 022 an ordinary new file would get mode 0644, so 0600 can only come from the
  // run asking for it. The mask belongs to the whole process, so it is put back before the asserts
  // that could leave the test early.
  const mode_t old = ::umask(022);
  TempDir::Put("A.TXT", TestBytes(100));
  settings.OriginalName = "A.TXT";
  settings.EncryptedName = "A.WEX";
  EXPECT_EQ(Encode(), RunOutcome::kCompleted);
  settings.DecryptedName = "OUT";
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  ::umask(old);
  for (const char* name : {"A.WEX", "OUT"}) {
    struct stat st;
    ASSERT_EQ(::stat(name, &st), 0);
    // The mask 0777 drops the file type bits from st_mode and leaves the permissions for the
    // comparison.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

// A symbolic link under the output's name (here planted under the stored name) is
// replaced as a name; the file it points to, in another directory, is never written.
TEST_F(RunEndings, ASymbolicLinkUnderTheOutputsNameLeavesItsTargetUntouched) {
  MakeContainer(TestBytes(5000), false, "A.TXT", "A.WEX");
  // Creating a link fails when its name is taken, so a file left under the stored name has to go
  // first.
  std::filesystem::remove("A.TXT");
  std::filesystem::create_directory("elsewhere");
  TempDir::Put("elsewhere/precious", kOld);
  std::filesystem::create_symlink("elsewhere/precious", "A.TXT");
  // This link points to nothing. Opening it for writing in the ordinary way would create the
  // missing target, which the last check rules out.
  std::filesystem::create_symlink("elsewhere/missing", "B.TXT");
  settings.EncryptedName = "A.WEX";
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);  // the overwrite question is answered OK
  EXPECT_EQ(shell.CallsOf(CallKind::kConfirmOverwrite).size(), 1u);
  // The name must now be a regular file. If the run had written through the link, the link would
  // still be here and its target changed.
  EXPECT_FALSE(std::filesystem::is_symlink("A.TXT"));
  EXPECT_EQ(TempDir::GetBytes("A.TXT"), TestBytes(5000));
  EXPECT_EQ(TempDir::GetBytes("elsewhere/precious"), kOld);

  settings.DecryptedName = "B.TXT";
  EXPECT_EQ(Decode(), RunOutcome::kCompleted);
  EXPECT_FALSE(std::filesystem::is_symlink("B.TXT"));
  EXPECT_FALSE(TempDir::Exists("elsewhere/missing"));
}

// A source or an output that is no regular file is refused before anything is written,
// and nothing waits for a FIFO.
TEST_F(RunEndings, DevicesFifosAndDirectoriesAreRefusedWithoutWaiting) {
  // Opening a FIFO in the ordinary way waits until the other end is opened. Nobody opens it here,
  // so a run that did this would hang instead of failing.
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::filesystem::create_directory("folder");
  TempDir::Put("A.TXT", TestBytes(10));
  MakeContainer(TestBytes(10), false, "A.TXT", "A.WEX");
  // Each of these fails differently if it is read like a file: the pipe waits, the folder cannot
  // be read, /dev/zero never ends and /dev/null looks like an empty original.
  for (const char* source : {"pipe", "folder", "/dev/zero", "/dev/null"}) {
    SCOPED_TRACE(source);
    shell.Reset();
    settings.OriginalName = source;
    settings.EncryptedName = "OUT.WEX";
    EXPECT_EQ(Encode(), RunOutcome::kRefused);
    EXPECT_EQ(shell.CallsOf(CallKind::kReportOpenError).size(), 1u);
    EXPECT_FALSE(TempDir::Exists("OUT.WEX"));

    shell.Reset();
    settings.EncryptedName = source;
    EXPECT_EQ(Decode(), RunOutcome::kRefused);
    EXPECT_EQ(shell.CallsOf(CallKind::kReportOpenError).size(), 1u);
  }
  // As outputs they must be refused even though they exist and the overwrite may be confirmed.
  // Otherwise /dev/null would swallow the data and the run would seem to succeed.
  for (const char* output : {"pipe", "folder", "/dev/null"}) {
    SCOPED_TRACE(output);
    shell.Reset();
    settings.OriginalName = "A.TXT";
    settings.EncryptedName = output;
    EXPECT_EQ(Encode(), RunOutcome::kRefused);
    EXPECT_EQ(shell.CallsOf(CallKind::kReportOpenError).size(), 1u);

    shell.Reset();
    settings.EncryptedName = "A.WEX";
    settings.DecryptedName = output;
    EXPECT_EQ(Decode(), RunOutcome::kRefused);
    EXPECT_EQ(shell.CallsOf(CallKind::kReportOpenError).size(), 1u);
    settings.DecryptedName.clear();
  }
  // The pipe must still be a pipe, so no output was renamed over it, and the folder must be empty,
  // so no output was put inside it.
  EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
  EXPECT_TRUE(std::filesystem::is_empty("folder"));
  ExpectNoTemporary();
}

}  // namespace
}  // namespace wex::testing
