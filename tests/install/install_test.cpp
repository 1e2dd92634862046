// `make install`, `make uninstall` and `make package`: the files they put in place (without
// ever calling apt-get or sudo) and take away, the manual pages as man renders them, one
// version everywhere, the installed wexpro finding its help through a symbolic link, the
// package's dependencies and lintian's verdict on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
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

// Installs once into a fresh temporary directory and lets all tests of the suite look at that one
// tree through Dest(). When make fails, SetUp stops each test with make's log, so the test bodies
// can count on the installed files. The tree is shared: later tests add "links" and "deb" below
// it, so the test that compares the complete list of files has to run before them. Checks on
// programs, pages and package go through shell commands, whose status and text are compared.
Output Shell(const std::string& command) { return testing::RunShellCommand(command); }

// Empty lines are dropped, so a command that prints nothing gives an empty vector.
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
    "usr/share/man/man1/wexpro.1.gz",
    "usr/share/man/man1/wexlite.1.gz",
    "usr/share/man/man1/wexlite87.1.gz",
    "usr/share/bash-completion/completions/wexpro",
    "usr/share/doc/wexil/copyright",
    "usr/share/doc/wexil/changelog.gz",
};

const std::string kVersion = WEX_PROJECT_VERSION;

// A page as plain text, wide and without hyphenation, so that every option stays whole.
std::string PlainPage(const fs::path& page) {
  return Shell("zcat \"" + page.string() + "\" | groff -man -Tascii -rLL=200n -rHY=0 -P-cbou")
      .text;
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dest_ = new testing::TempDir;
    // Stand-ins for apt-get and sudo write down any call; installing never makes one.
    fs::create_directories(Fakes());
    for (const std::string tool : {"apt-get", "sudo"}) {
      std::ofstream(Fakes() / tool) << "#!/bin/sh\necho " << tool << " \"$*\" >>\""
                                    << PackageCalls().string() << "\"\nexit 1\n";
      fs::permissions(Fakes() / tool, fs::perms::owner_all);
    }
    const Output make = Make("install DESTDIR=\"" + Dest().string() + "\" PREFIX=/usr");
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
  static fs::path Dest() { return dest_->path() / "root"; }
  static fs::path Fakes() { return dest_->path() / "fakes"; }
  static fs::path PackageCalls() { return dest_->path() / "package-calls"; }
  static std::string PackageFile() {
    std::string architecture = Shell("dpkg --print-architecture").text;
    if (!architecture.empty() && architecture.back() == '\n') architecture.pop_back();
    return Build() + "/package/wexil_" + kVersion + "_" + architecture + ".deb";
  }
  // make with these arguments on the build tree, the stand-ins first on PATH.
  static Output Make(const std::string& arguments) {
    return Shell("PATH=\"" + Fakes().string() + ":$PATH\" make -C \"" + Source() + "\" BUILD=\"" +
                 Build() + "\" JOBS=2 " + arguments);
  }

  static testing::TempDir* dest_;
  static bool installOk_;
  static std::string* installLog_;
};

testing::TempDir* InstallTest::dest_ = nullptr;
bool InstallTest::installOk_ = false;
std::string* InstallTest::installLog_ = nullptr;

TEST_F(InstallTest, InstallsTheProgramsTheHelpFileAndTheManualPages) {
  EXPECT_EQ(InstalledFiles(Dest()), kInstalled);
  EXPECT_TRUE(fs::is_symlink(Dest() / "usr/share/man/man1/wexlite87.1.gz"));
  EXPECT_EQ(fs::read_symlink(Dest() / "usr/share/man/man1/wexlite87.1.gz"), "wexlite.1.gz");
  EXPECT_FALSE(fs::exists(PackageCalls())) << *installLog_;
}

// gzip -9n: the best compression, and neither the file's name nor a time in the header.
TEST_F(InstallTest, CompressesTheManualPagesAndTheChangelogWithoutNameOrTime) {
  for (const std::string file : {"usr/share/man/man1/wexpro.1.gz", "usr/share/man/man1/wexlite.1.gz",
                                 "usr/share/doc/wexil/changelog.gz"}) {
    std::ifstream in(Dest() / file, std::ios::binary);
    unsigned char header[10] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(in.gcount(), 10) << file;
    EXPECT_EQ(header[0], 0x1f) << file;
    EXPECT_EQ(header[1], 0x8b) << file;
    EXPECT_EQ(header[3] & 0x08, 0) << file << ": the header names the file";
    EXPECT_EQ(header[4] | header[5] | header[6] | header[7], 0) << file << ": a time stamp";
    EXPECT_EQ(header[8], 2) << file << ": not the best compression";
  }
}

TEST_F(InstallTest, OneVersionInTheProgramsTheManualPagesAndTheChangelog) {
  for (const std::string program : {"wexpro", "wexlite", "wexlite87"}) {
    const Output version = Shell("\"" + (Dest() / "usr/bin" / program).string() + "\" --version");
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_TRUE(version.text.starts_with(program + " (Wexil!) " + kVersion + "\ncontainers: "))
        << version.text;
  }
  for (const std::string page : {"wexpro.1.gz", "wexlite.1.gz"}) {
    const Output th = Shell("zcat \"" + (Dest() / "usr/share/man/man1" / page).string() +
                            "\" | head -n1");
    EXPECT_NE(th.text.find("\"Wexil! " + kVersion + "\""), std::string::npos) << th.text;
  }
  const Output changelog =
      Shell("zcat \"" + (Dest() / "usr/share/doc/wexil/changelog.gz").string() + "\" | head -n1");
  EXPECT_TRUE(changelog.text.starts_with("wexil (" + kVersion + ") ")) << changelog.text;
}

TEST_F(InstallTest, ManRendersEveryPageWithoutWarnings) {
  for (const std::string page : {"wexpro.1.gz", "wexlite.1.gz", "wexlite87.1.gz"}) {
    const std::string path = (Dest() / "usr/share/man/man1" / page).string();
    const Output groff = Shell("zcat \"" + path + "\" | groff -ww -man -Tutf8 >/dev/null");
    EXPECT_EQ(groff.status, 0) << page;
    EXPECT_EQ(groff.text, "") << page;
    for (const std::string width : {"80", "60"}) {
      const Output man = Shell("MANWIDTH=" + width + " man -l \"" + path + "\" 2>&1 >/dev/null");
      EXPECT_EQ(man.status, 0) << page;
      EXPECT_EQ(man.text, "") << page << " at width " << width;
    }
  }
  const std::string wexpro = PlainPage(Dest() / "usr/share/man/man1/wexpro.1.gz");
  for (const std::string section :
       {"SYNOPSIS", "OPTIONS", "THE WINDOW", "RUNS WITHOUT A TERMINAL", "CONTAINER FORMATS",
        "EXIT STATUS", "ENVIRONMENT", "FILES", "EXAMPLES", "NOTES", "PAGER", "PWORD", "129 to 143"})
    EXPECT_NE(wexpro.find(section), std::string::npos) << section;
  const std::string wexlite = PlainPage(Dest() / "usr/share/man/man1/wexlite.1.gz");
  for (const std::string text : {"--help", "--version", "129 to 143"})
    EXPECT_NE(wexlite.find(text), std::string::npos) << text;
}

// The page names every long option that --help names, and the short ones of two letters.
TEST_F(InstallTest, TheManualPageNamesEveryOptionOfTheHelp) {
  const Output help = Shell("\"" + (Dest() / "usr/bin/wexpro").string() + "\" --help");
  ASSERT_EQ(help.status, 0);
  const std::string page = PlainPage(Dest() / "usr/share/man/man1/wexpro.1.gz");
  std::set<std::string> options;
  std::istringstream words(help.text);
  for (std::string word; words >> word;) {
    while (!word.empty() && std::string_view(",;:)").find(word.back()) != std::string::npos)
      word.pop_back();
    if (word.starts_with("--") && word.size() > 2)
      options.insert(word.substr(0, word.find('=')));  // "--password-fd" of "--password-fd=N"
    else if (word == "-x0" || word == "-xs" || word == "-?")
      options.insert(word);
  }
  EXPECT_GE(options.size(), 10u);
  for (const std::string& option : options) EXPECT_NE(page.find(option), std::string::npos) << option;
}

TEST_F(InstallTest, UninstallRemovesExactlyWhatWasInstalled) {
  const fs::path foreign = Dest() / "usr/share/man/man1/other.1.gz";
  std::ofstream(foreign) << "not ours";
  const Output uninstall = Make("uninstall");
  ASSERT_EQ(uninstall.status, 0) << uninstall.text;
  EXPECT_EQ(InstalledFiles(Dest()), std::set<std::string>{"usr/share/man/man1/other.1.gz"});
  EXPECT_FALSE(fs::exists(Dest() / "usr/share/wexil"));
  EXPECT_FALSE(fs::exists(Dest() / "usr/share/doc/wexil"));
  EXPECT_NE(Make("uninstall").status, 0) << "nothing is left to uninstall";
}

TEST_F(InstallTest, TheInstalledProgramStartedThroughALinkFindsItsHelp) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux;
  const fs::path links = Dest() / "links";
  fs::create_directories(links);
  // The link has another name and lies outside usr/bin, so the help file cannot be found from the
  // link's own place; the program has to go by the file the link leads to.
  fs::create_symlink(Dest() / "usr/bin/wexpro", links / "wx");
  // Rules out that a help file in the session's directory makes the test pass.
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
  const Output package = Make("package");
  ASSERT_EQ(package.status, 0) << package.text;
  EXPECT_FALSE(fs::exists(PackageCalls())) << package.text;
  const std::string deb = PackageFile();
  ASSERT_TRUE(fs::exists(deb)) << package.text;
  EXPECT_EQ(Shell("dpkg-deb -f \"" + deb + "\" Version").text, kVersion + "\n");
  EXPECT_EQ(Shell("dpkg-deb -f \"" + deb + "\" Maintainer").text,
            "Wexil Developers <maintainers@wexil.dev>\n");

  const fs::path unpacked = dest_->path() / "deb";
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

// lintian, as a Debian packager runs it: no error; its whole report is shown.
TEST_F(InstallTest, LintianFindsNoErrorInThePackage) {
  const Output package = Make("package");
  ASSERT_EQ(package.status, 0) << package.text;
  ASSERT_EQ(Shell("command -v lintian").status, 0) << "lintian is not installed";
  const Output lintian = Shell("lintian --fail-on error \"" + PackageFile() + "\"");
  std::cout << lintian.text;
  EXPECT_EQ(lintian.status, 0) << lintian.text;
  for (const std::string& line : Lines(lintian.text))
    EXPECT_FALSE(line.starts_with("E: ")) << line;
}

}  // namespace
}  // namespace wex::e2e
