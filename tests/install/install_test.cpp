// `make install` and `make package`: the files they put in place, the manual pages as man
// renders them, the installed wexpro finding its help through a symbolic link, and the
// package's dependencies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

using Output = testing::ShellOutput;

Output Shell(const std::string& command) { return testing::RunShellCommand(command); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The files and links below `root`, as paths from it ("usr/bin/wexpro").
std::set<std::string> InstalledFiles(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory() || entry.is_symlink())
      files.insert(entry.path().lexically_relative(root).string());
  return files;
}

const std::set<std::string> kInstalled = {
    "usr/bin/wexpro",
    "usr/bin/wexlite",
    "usr/bin/wexlite87",
    "usr/share/wexil/wexil21e.hlp",
    "usr/share/man/man1/wexpro.1",
    "usr/share/man/man1/wexlite.1",
    "usr/share/man/man1/wexlite87.1",
};

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dest_ = new testing::TempDir;
    const Output make = Shell("make -C \"" + Source() + "\" install BUILD=\"" + Build() +
                              "\" DESTDIR=\"" + dest_->str() + "\" PREFIX=/usr JOBS=2");
    installOk_ = make.status == 0;
    installLog_ = new std::string(make.text);
  }
  static void TearDownTestSuite() {
    delete dest_;
    delete installLog_;
  }
  void SetUp() override { ASSERT_TRUE(installOk_) << *installLog_; }

  static std::string Source() { return WEX_SOURCE_ROOT; }
  static std::string Build() { return WEX_BUILD_DIR; }
  static fs::path Dest() { return dest_->path(); }

  static testing::TempDir* dest_;
  static bool installOk_;
  static std::string* installLog_;
};

testing::TempDir* InstallTest::dest_ = nullptr;
bool InstallTest::installOk_ = false;
std::string* InstallTest::installLog_ = nullptr;

TEST_F(InstallTest, InstallsTheProgramsTheHelpFileAndTheManualPages) {
  EXPECT_EQ(InstalledFiles(Dest()), kInstalled);
  EXPECT_TRUE(fs::is_symlink(Dest() / "usr/share/man/man1/wexlite87.1"));
  EXPECT_EQ(fs::read_symlink(Dest() / "usr/share/man/man1/wexlite87.1"), "wexlite.1");
  const Output version = Shell("\"" + (Dest() / "usr/bin/wexpro").string() + "\" --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.text, "wexpro (Wexil! pro) 2.0\n");
}

TEST_F(InstallTest, ManRendersEveryPageWithoutWarnings) {
  for (const std::string page : {"wexpro.1", "wexlite.1", "wexlite87.1"}) {
    const std::string path = (Dest() / "usr/share/man/man1" / page).string();
    const Output groff = Shell("groff -ww -man -Tutf8 \"" + path + "\" >/dev/null");
    EXPECT_EQ(groff.status, 0) << page;
    EXPECT_EQ(groff.text, "") << page;
    for (const std::string width : {"80", "60"}) {
      const Output man = Shell("MANWIDTH=" + width + " man -l \"" + path + "\" 2>&1 >/dev/null");
      EXPECT_EQ(man.status, 0) << page;
      EXPECT_EQ(man.text, "") << page << " at width " << width;
    }
  }
  const Output wexpro = Shell("MANWIDTH=80 man -l \"" +
                              (Dest() / "usr/share/man/man1/wexpro.1").string() + "\"");
  for (const std::string section :
       {"SYNOPSIS", "OPTIONS", "RUNS WITHOUT A TERMINAL", "EXIT STATUS", "ENVIRONMENT", "FILES",
        "EXAMPLES", "NOTES", "--password-fd=N", "--password-file=FILE", "--force", "PAGER",
        "PWORD"})
    EXPECT_NE(wexpro.text.find(section), std::string::npos) << section;
}

TEST_F(InstallTest, TheInstalledProgramStartedThroughALinkFindsItsHelp) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  const fs::path links = Dest() / "links";
  fs::create_directories(links);
  fs::create_symlink(Dest() / "usr/bin/wexpro", links / "wx");
  ASSERT_FALSE(fs::exists(tmux.dir() / "wexil21e.hlp"));
  ASSERT_TRUE(tmux.Start((links / "wx").string()));
  ASSERT_TRUE(tmux.WaitForText("Wexil! 2.0")) << tmux.lastScreen();
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitForText("Help")) << tmux.lastScreen();
  EXPECT_TRUE(tmux.WaitForText("Input Password")) << tmux.lastScreen();
  EXPECT_EQ(tmux.Capture().find("Could not open help file."), std::string::npos)
      << tmux.lastScreen();
  tmux.SendKeys({"Escape"});
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(0));
}

TEST_F(InstallTest, ThePackageHoldsTheSameFilesAndDependsOnlyOnWhatTheProgramsLink) {
  const Output package =
      Shell("make -C \"" + Source() + "\" package BUILD=\"" + Build() + "\" JOBS=2");
  ASSERT_EQ(package.status, 0) << package.text;
  const std::string deb = Build() + "/package/wexil_2.0.0_amd64.deb";
  ASSERT_TRUE(fs::exists(deb)) << package.text;

  const fs::path unpacked = Dest() / "deb";
  ASSERT_EQ(Shell("dpkg-deb -x \"" + deb + "\" \"" + unpacked.string() + "\"").status, 0);
  EXPECT_EQ(InstalledFiles(unpacked), kInstalled);

  // The packages of the libraries the three programs name as needed.
  std::set<std::string> linked;
  for (const std::string program : {"wexpro", "wexlite", "wexlite87"}) {
    const std::string path = (unpacked / "usr/bin" / program).string();
    const Output needed = Shell("ldd \"" + path + "\" | awk \"/=> \\\\//{print \\$3}\"");
    const Output names = Shell("readelf -d \"" + path + "\" | sed -n \"s/.*Shared library: \\[\\(.*\\)\\]/\\1/p\"");
    const std::vector<std::string> direct = Lines(names.text);
    for (const std::string& library : Lines(needed.text)) {
      const std::string file = fs::path(library).filename().string();
      if (std::find(direct.begin(), direct.end(), file) == direct.end()) continue;
      // The package database may know the file by its /usr path or by its real name.
      const Output owner = Shell("for f in \"" + library + "\" \"/usr" + library +
                                 "\" \"$(readlink -f " + library + ")\"; do dpkg -S \"$f\" "
                                 "2>/dev/null && break; done | head -n1 | cut -d: -f1");
      for (const std::string& p : Lines(owner.text)) linked.insert(p);
    }
  }
  ASSERT_FALSE(linked.empty());
  const Output depends = Shell("dpkg-deb -f \"" + deb + "\" Depends");
  ASSERT_EQ(depends.status, 0);
  std::istringstream list(depends.text);
  int count = 0;
  for (std::string item; std::getline(list, item, ',');) {
    std::istringstream words(item);
    std::string name;
    words >> name;
    ++count;
    EXPECT_TRUE(linked.count(name)) << name << " is not a package of a linked library";
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace wex::e2e
