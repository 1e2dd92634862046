// Starting programs, the program's own name, and the environment.
#include "platform/os/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/os/environment.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A program that records how many arguments it got and the first one, then exits with 3.
void PutRecorder(const char* name) {
  // The script writes to a relative name, so the record lands in the test's current directory.
  // Without an argument "$1" is empty and the record is "0|"; the exit status 3 cannot be mistaken
  // for plain success.
  TempDir::Put(name, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > out.txt\nexit 3\n");
  // Without the execute permission the start would fail with EACCES, as it does for plain.txt
  // below.
  fs::permissions(name, fs::perms::owner_all);
}

TEST(RunProgramTest, PassesOneArgumentAsItIsAndWaits) {
  TempDir dir(TempDir::kEnter);
  PutRecorder("VIEWER.COM");
  struct Case {
    std::string argument;
    std::string recorded;
  };
  // In the second case the count 1, the double blank and the literal $HOME and *.TXT together show
  // that the argument was neither split nor expanded. In the third, the byte 0x82 is é in code
  // page 437.
  const Case cases[] = {
      {"LETTER.TXT", "1|LETTER.TXT"},
      {"two  words ; $HOME *.TXT", "1|two  words ; $HOME *.TXT"},  // no shell in between
      {"caf\x82.txt", "1|café.txt"},                               // converted to UTF-8
      {"", "0|"},                                                  // an empty tail: no argument
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    // Otherwise a program that never started could pass on the record of the case before.
    fs::remove("out.txt");
    const ProgramResult r = RunProgram("VIEWER.COM", c.argument);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.exitStatus, 3);
    // Read straight after the call, so RunProgram may return only when the child has finished
    // writing.
    EXPECT_EQ(TempDir::Get("out.txt"), c.recorded);
  }
}

TEST(RunProgramTest, ProgramsAreNotLookedUpOnTheSearchPath) {
  TempDir dir(TempDir::kEnter);
  // Makes sure the system has such a program, so that the ENOENT below means it was not searched
  // for.
  ASSERT_TRUE(fs::exists("/bin/true") || fs::exists("/usr/bin/true"));
  EXPECT_EQ(RunProgram("true", "").error, ENOENT);
  const ProgramResult r = RunProgram("/bin/true", "");
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exitStatus, 0);
}

TEST(RunProgramTest, ReportsWhatCannotBeStarted) {
  TempDir dir(TempDir::kEnter);
  // A directory bears the program's name: it exists but cannot be executed, hence EACCES and not
  // ENOENT.
  fs::create_directory("QUIXVU.COM");
  TempDir::Put("plain.txt", "not a program");
  EXPECT_EQ(RunProgram("QUIXVU.COM", "x").error, EACCES);
  EXPECT_EQ(RunProgram("plain.txt", "x").error, EACCES);
  EXPECT_EQ(RunProgram("missing.com", "x").error, ENOENT);
  EXPECT_EQ(RunProgram("", "x").error, ENOENT);
}

TEST(RunProgramTest, ChildEndedBySignalGives128PlusSignal) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("selfkill.sh", "#!/bin/sh\nkill -TERM $$\n");
  fs::permissions("selfkill.sh", fs::perms::owner_all);
  const ProgramResult r = RunProgram("./selfkill.sh", "");
  // The program did start, so error stays 0 and the signal shows only in the status: SIGTERM is
  // 15, which gives 143.
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.exitStatus, 128 + 15);
}

TEST(OwnProgramFileTest, IsTheRunningProgramsFileWithLinksResolved) {
  // The argument is deliberately false: the result must come from the system and not from argv[0].
  const std::string own = OwnProgramFile("whatever-argv0-says");
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.front(), '/');
  EXPECT_EQ(std::filesystem::path(own), std::filesystem::canonical("/proc/self/exe"));
}

TEST(ProgramNameTest, IsTheFileNameOfArgv0) {
  struct Case {
    const char* argv0;
    std::string name;
  };
  // The directories are cut off and the rest is converted: the two UTF-8 bytes C3 A9 become the
  // single byte 82.
  const Case cases[] = {
      {"/usr/local/bin/wexpro", "wexpro"},
      {"wexlite", "wexlite"},
      {"./build/bin/wexlite87", "wexlite87"},
      {"/tmp/caf\xC3\xA9", "caf\x82"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramName(c.argv0), c.name) << c.argv0;
  // A program can be started with an empty argument list, and then argv[0] is null.
  EXPECT_EQ(ProgramName(nullptr), "");
}

TEST(EnvironmentTest, LooksUpVariablesInCodePage437) {
  ::setenv("WEX_TEST_WORD", "café", 1);
  ::setenv("WEX_TEST_EMPTY", "", 1);
  ::unsetenv("WEX_TEST_UNSET");
  EXPECT_EQ(GetEnv("WEX_TEST_WORD"), std::optional<std::string>("caf\x82"));
  // A variable set to nothing is a value; only an unset one gives nullopt.
  EXPECT_EQ(GetEnv("WEX_TEST_EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(GetEnv("WEX_TEST_UNSET"), std::nullopt);
  EXPECT_EQ(GetEnv(""), std::nullopt);
  ::unsetenv("WEX_TEST_WORD");
  ::unsetenv("WEX_TEST_EMPTY");
}

}  // namespace
}  // namespace wex
