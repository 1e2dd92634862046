// The file viewer by default: QUIXVU.COM here, else PAGER's program, else less, along PATH.
#include "platform/os/viewer_lookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it) while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

void PutProgram(const fs::path& path, const std::string& script) {
  testing::TempDir::Put(path, "#!/bin/sh\n" + script);
  fs::permissions(path, fs::perms::owner_all);
}

TEST(FindViewer, TheDefaultFallsBackFromQuixvuToPagerToLess) {
  testing::TempDir dir(testing::TempDir::kEnter);
  fs::create_directory("bin");
  PutProgram("bin/less", "exit 0\n");
  PutProgram("bin/myview", "exit 0\n");
  const std::string bin = (dir.path() / "bin").string();
  ScopedEnv path("PATH", bin);
  {
    ScopedEnv pager("PAGER", std::nullopt);
    const ViewerCommand less = FindViewer(kDefaultViewerName);
    EXPECT_EQ(less.Program, bin + "/less");
    EXPECT_EQ(less.Shown, "less");
    EXPECT_TRUE(less.Arguments.empty());
  }
  {
    ScopedEnv pager("PAGER", "  myview -R  -x ");
    const ViewerCommand own = FindViewer(kDefaultViewerName);
    EXPECT_EQ(own.Program, bin + "/myview");
    EXPECT_EQ(own.Shown, "myview");
    EXPECT_EQ(own.Arguments, (std::vector<std::string>{"-R", "-x"}));
  }
  {
    ScopedEnv pager("PAGER", "nowhere");
    const ViewerCommand missing = FindViewer(kDefaultViewerName);
    EXPECT_EQ(missing.Program, "");
    EXPECT_EQ(missing.Shown, "nowhere");
  }
  {
    ScopedEnv pager("PAGER", "");
    ScopedEnv noPath("PATH", "/nonexistent");
    EXPECT_EQ(FindViewer(kDefaultViewerName).Program, "");
    EXPECT_EQ(FindViewer(kDefaultViewerName).Shown, "less");
  }
  // QUIXVU.COM in the current directory comes first; a named viewer is never searched for.
  PutProgram("QUIXVU.COM", "exit 0\n");
  EXPECT_EQ(FindViewer(kDefaultViewerName).Program, "QUIXVU.COM");
  EXPECT_EQ(FindViewer("myview").Program, "");
  EXPECT_EQ(FindViewer("myview").Shown, "myview");
  EXPECT_EQ(FindViewer("bin/myview").Program, "bin/myview");
}

TEST(RunViewer, GivesPagersWordsThenTheFile) {
  testing::TempDir dir(testing::TempDir::kEnter);
  PutProgram("view", "printf '%s|' \"$@\" > args\n");
  const ViewerCommand viewer{"view", "./view", {"-R", "two words"}};
  const ProgramResult result = RunViewer(viewer, "my file.txt");
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(testing::TempDir::Get("args"), "-R|two words|my file.txt|");
}

}  // namespace
}  // namespace wex
