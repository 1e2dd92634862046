// The build's own steps: the package step where the Debian tools are missing, a configure
// that fails leaving nothing that would stop the next make, and which targets may install
// packages at all.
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

// Standard output and the exit status of a command line run by the shell, shortened because each
// test goes through it.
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
  // This dpkg-query fails only when its third argument is tmux, so exactly one package counts as
  // missing.
  PutTool("dpkg-query", "[ \"$3\" = tmux ] && exit 1; printf \"install ok installed\"\n");
  const Output out = InstallDeps();
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.text, "install-deps: no apt-get here, not installed: tmux\n");
}

TEST_F(BuildSteps, AFailedConfigureLeavesNoCacheSoTheNextMakeConfiguresAgain) {
  const std::string build = (dir_ / "tree").string();
  // The target is the cache file itself, so make is asked for the configure step alone, and the
  // compiler path that does not exist makes it fail.
  const Output failed = Shell("cd \"" + std::string(WEX_SOURCE_ROOT) + "\" && make BUILD=\"" + build +
                              "\" CMAKE_ARGS=-DCMAKE_CXX_COMPILER=/nonexistent/c++ \"" + build +
                              "/CMakeCache.txt\"");
  EXPECT_NE(failed.status, 0) << failed.text;
  EXPECT_FALSE(fs::exists(dir_ / "tree/CMakeCache.txt"));
  EXPECT_EQ(failed.text.find("Entering directory"), std::string::npos) << failed.text;
}

// Only the targets that run something install what is missing: `make`, `make install`,
// `make package` and `make uninstall` never reach apt-get or sudo, even when packages are
// missing. The configure fails at once (no compiler), so nothing is built.
TEST_F(BuildSteps, OnlyTheTargetsThatRunSomethingInstallPackages) {
  const fs::path fakes = dir_ / "fakes";
  const fs::path calls = dir_ / "calls";
  fs::create_directories(fakes);
  const std::string shell = fs::read_symlink(dir_ / "bin/bash").string();
  for (const std::string tool : {"apt-get", "sudo"}) {
    std::ofstream(fakes / tool) << "#!" << shell << "\necho " << tool << " \"$*\" >>\""
                                << calls.string() << "\"\nexit 1\n";
    fs::permissions(fakes / tool, fs::perms::owner_all);
  }
  // Every package missing.
  std::ofstream(fakes / "dpkg-query") << "#!" << shell << "\nexit 1\n";
  fs::permissions(fakes / "dpkg-query", fs::perms::owner_all);

  struct Case {
    std::string goal;
    bool installs;
  };
  const Case cases[] = {{"all", false},    {"install", false}, {"package", false},
                        {"uninstall", false}, {"test", true},   {"run", true}};
  for (const Case& c : cases) {
    fs::remove(calls);
    const std::string build = (dir_ / ("tree-" + c.goal)).string();
    const Output out = Shell("cd \"" + std::string(WEX_SOURCE_ROOT) + "\" && PATH=\"" +
                             fakes.string() + ":$PATH\" make BUILD=\"" + build +
                             "\" CMAKE_ARGS=-DCMAKE_CXX_COMPILER=/nonexistent/c++ " + c.goal);
    EXPECT_NE(out.status, 0) << c.goal << "\n" << out.text;
    EXPECT_EQ(fs::exists(calls), c.installs) << c.goal << "\n" << out.text;
  }
}

// make -jN: the build joins make's job server (no -j of its own, the job server in its
// environment) and the tests run N at once; without -j both use JOBS. cmake and ctest are
// stand-ins that write down how they were called, on a tree that counts as configured, and
// every package counts as installed.
TEST_F(BuildSteps, MakeJobsReachTheBuildAndTheTests) {
  const fs::path fakes = dir_ / "fakes";
  const fs::path calls = dir_ / "calls";
  fs::create_directories(fakes);
  fs::create_directories(dir_ / "tree");
  std::ofstream(dir_ / "tree/CMakeCache.txt") << "";
  const std::string shell = fs::read_symlink(dir_ / "bin/bash").string();
  for (const std::string tool : {"cmake", "ctest"}) {
    std::ofstream(fakes / tool) << "#!" << shell << "\necho \"" << tool
                                << " $* [$MAKEFLAGS]\" >>\"" << calls.string() << "\"\n";
    fs::permissions(fakes / tool, fs::perms::owner_all);
  }
  std::ofstream(fakes / "dpkg-query") << "#!" << shell << "\nprintf \"install ok installed\"\n";
  fs::permissions(fakes / "dpkg-query", fs::perms::owner_all);
  struct Case {
    std::string make;
    std::string cmake;  // what the call of cmake holds
    std::string ctest;
  };
  const Case cases[] = {
      {"make -j3 test", "cmake --build " + (dir_ / "tree").string() + " [", "-j 3 ["},
      {"make JOBS=5 test", "cmake --build " + (dir_ / "tree").string() + " -j 5 [", "-j 5 ["},
  };
  for (const Case& c : cases) {
    fs::remove(calls);
    const Output out = Shell("cd \"" + std::string(WEX_SOURCE_ROOT) + "\" && PATH=\"" +
                             fakes.string() + ":$PATH\" " + c.make + " BUILD=\"" +
                             (dir_ / "tree").string() + "\"");
    EXPECT_EQ(out.status, 0) << c.make << "\n" << out.text;
    std::ifstream in(calls);
    std::string cmake, ctest;
    std::getline(in, cmake);
    std::getline(in, ctest);
    EXPECT_TRUE(cmake.starts_with(c.cmake)) << c.make << ": " << cmake;
    EXPECT_NE(ctest.find(c.ctest), std::string::npos) << c.make << ": " << ctest;
    const bool jobServer = cmake.find("--jobserver-auth=") != std::string::npos;
    EXPECT_EQ(jobServer, c.make.find("-j3") != std::string::npos) << c.make << ": " << cmake;
  }
}

}  // namespace
}  // namespace wex
