// The file viewer: a named one along PATH only, never from the current directory; by
// default PAGER's program, else less.
#include "platform/os/viewer_lookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;

using testing::ScopedEnv;

// RunViewer really executes such a script, so it gets an interpreter line and the execute
// permission.
void PutProgram(const fs::path& path, const std::string& script) {
  testing::TempDir::Put(path, "#!/bin/sh\n" + script);
  fs::permissions(path, fs::perms::owner_all);
}

TEST(DefaultViewer, IsPagersProgramElseLessAlongPath) {
  testing::TempDir dir(testing::TempDir::kEnter);
  fs::create_directory("bin");
  PutProgram("bin/less", "exit 0\n");
  PutProgram("bin/myview", "exit 0\n");
  PutProgram("QUIXVU.COM", "exit 0\n");  // planted here: never the default
  const std::string bin = (dir.path() / "bin").string();
  // Replaces the whole search path, so a less installed on the system cannot be found in place of
  // the one in bin.
  ScopedEnv path("PATH", bin);
  {
    // Here nullopt leaves PAGER unset; the last block sets it to an empty string, and both lead to
    // less.
    ScopedEnv pager("PAGER", std::nullopt);
    const ViewerCommand less = DefaultViewer();
    EXPECT_EQ(less.Program, bin + "/less");
    EXPECT_EQ(less.Shown, "less");
    EXPECT_TRUE(less.Arguments.empty());
  }
  {
    // split on blanks; no shell sees the words
    ScopedEnv pager("PAGER", "  myview -R  -x ';rm' ");
    // The first word is looked up along PATH and the others become arguments. Leading, doubled and
    // trailing blanks make no empty words, and the quotes around ;rm stay part of the word.
    const ViewerCommand own = DefaultViewer();
    EXPECT_EQ(own.Program, bin + "/myview");
    EXPECT_EQ(own.Shown, "myview");
    EXPECT_EQ(own.Arguments, (std::vector<std::string>{"-R", "-x", "';rm'"}));
  }
  {
    ScopedEnv pager("PAGER", "nowhere");
    // A PAGER that cannot be found does not fall back to less, although bin/less exists. The empty
    // Program says so, and Shown keeps the name that was asked for.
    const ViewerCommand missing = DefaultViewer();
    EXPECT_EQ(missing.Program, "");
    EXPECT_EQ(missing.Shown, "nowhere");
  }
  {
    ScopedEnv pager("PAGER", "");
    ScopedEnv noPath("PATH", "/nonexistent");
    EXPECT_EQ(DefaultViewer().Program, "");
    EXPECT_EQ(DefaultViewer().Shown, "less");
  }
}

TEST(FindViewer, ANameWithoutASlashIsLookedUpOnPathOnlyNeverHere) {
  testing::TempDir dir(testing::TempDir::kEnter);
  fs::create_directory("bin");
  fs::create_directory("dirs");
  // A directory can match the name as well; the search has to pass over it and go on with the next
  // entry.
  fs::create_directory("dirs/QUIXVU.COM");  // not a program
  PutProgram("QUIXVU.COM", "exit 0\n");     // planted in the current directory
  PutProgram("myview", "exit 0\n");
  const std::string bin = (dir.path() / "bin").string();
  const std::string dirs = (dir.path() / "dirs").string();
  struct Case {
    std::string path;  // PATH
    std::string name;
    std::string program;  // empty: not found
  };
  // While these cases run, bin holds no QUIXVU.COM, so finding one through PATH would mean that
  // the planted file or the directory was taken. With a slash in the name PATH plays no part, and
  // the path comes back as given, not made absolute.
  const Case cases[] = {
      {bin, "QUIXVU.COM", ""},
      // empty and relative entries would be the current directory: they are skipped
      {":" + bin, "QUIXVU.COM", ""},
      {bin + ":", "QUIXVU.COM", ""},
      {".:" + bin, "QUIXVU.COM", ""},
      {"bin:" + bin, "myview", ""},
      {dirs + ":" + bin, "QUIXVU.COM", ""},
      // a name with a "/" is that path
      {bin, "./QUIXVU.COM", "./QUIXVU.COM"},
      {bin, "bin/none", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.name);
    ScopedEnv path("PATH", c.path);
    const ViewerCommand viewer = FindViewer(c.name);
    EXPECT_EQ(viewer.Program, c.program);
    EXPECT_EQ(viewer.Shown, c.name);
  }
  // Now there is a proper match, but in the last entry: the lookup must pass the directory in dirs
  // and the relative "." before it reaches bin.
  PutProgram("bin/QUIXVU.COM", "exit 0\n");
  ScopedEnv path("PATH", dirs + ":.:" + bin);
  EXPECT_EQ(FindViewer("QUIXVU.COM").Program, bin + "/QUIXVU.COM");
  EXPECT_TRUE(FindViewer("QUIXVU.COM").Arguments.empty());
}

TEST(RunViewer, GivesPagersWordsThenTheFile) {
  testing::TempDir dir(testing::TempDir::kEnter);
  // printf repeats its format for each argument, so every one ends in "|" and a blank inside an
  // argument can be told from a split.
  PutProgram("view", "printf '%s|' \"$@\" > args\n");
  // Built by hand, so no lookup is involved. The values follow the order of ViewerCommand's
  // members; swapping its two strings there would still compile and break this.
  const ViewerCommand viewer{"view", "./view", {"-R", "two words"}};
  const ProgramResult result = RunViewer(viewer, "my file.txt");
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(testing::TempDir::Get("args"), "-R|two words|my file.txt|");
}

}  // namespace
}  // namespace wex
