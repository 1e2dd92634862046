// The build's own steps: the package step where the Debian tools are missing, and a
// configure that fails leaving nothing that would stop the next make.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;

using Output = testing::ShellOutput;

Output Shell(const std::string& command) { return testing::RunShellCommand(command); }

class BuildSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.path();
    fs::create_directories(dir_ / "bin");
    // The few tools the package step needs besides the Debian ones.
    for (const std::string tool : {"bash", "grep", "id", "env"}) {
      std::string path = Shell("command -v " + tool).text;
      if (!path.empty() && path.back() == '\n') path.pop_back();
      fs::create_symlink(path, dir_ / "bin" / tool);
    }
  }
  void PutTool(const std::string& name, const std::string& script) {
    std::ofstream(dir_ / "bin" / name) << "#!" << fs::read_symlink(dir_ / "bin/bash").string()
                                       << "\n" << script;
    fs::permissions(dir_ / "bin" / name, fs::perms::owner_all);
  }
  Output InstallDeps() {
    return Shell("PATH=\"" + (dir_ / "bin").string() + "\" bash \"" + std::string(WEX_SOURCE_ROOT) +
                 "/scripts/install-deps.sh\"");
  }
  testing::TempDir temp_;
  fs::path dir_;
};

TEST_F(BuildSteps, WithoutDpkgQueryThePackageStepSaysSoInOneLineAndGoesOn) {
  const Output out = InstallDeps();
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.text, "install-deps: no dpkg-query here, the packages are not checked\n");
}

TEST_F(BuildSteps, WithoutAptGetTheMissingPackagesAreNamedInOneLine) {
  PutTool("dpkg-query", "[ \"$3\" = tmux ] && exit 1; printf \"install ok installed\"\n");
  const Output out = InstallDeps();
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.text, "install-deps: no apt-get here, not installed: tmux\n");
}

TEST_F(BuildSteps, AFailedConfigureLeavesNoCacheSoTheNextMakeConfiguresAgain) {
  const std::string build = (dir_ / "tree").string();
  const Output failed = Shell("cd \"" + std::string(WEX_SOURCE_ROOT) + "\" && make BUILD=\"" + build +
                              "\" CMAKE_ARGS=-DCMAKE_CXX_COMPILER=/nonexistent/c++ \"" + build +
                              "/CMakeCache.txt\"");
  EXPECT_NE(failed.status, 0) << failed.text;
  EXPECT_FALSE(fs::exists(dir_ / "tree/CMakeCache.txt"));
  EXPECT_EQ(failed.text.find("Entering directory"), std::string::npos) << failed.text;
}

}  // namespace
}  // namespace wex
