// The bash completion of wexpro: sourced in bash, its function is called with the words,
// line and cursor that bash hands it (bash splits a word at "=" and ":"), and COMPREPLY is
// compared with what must replace the word under the cursor. Then once on a real terminal:
// "wexpro -oREA" and Tab in an interactive bash in tmux.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/shell_command.h"

namespace wex {
namespace {

namespace fs = std::filesystem;

const std::string kScript = std::string(WEX_SOURCE_ROOT) + "/packaging/wexpro.bash-completion";

// Calls _wexpro as bash's programmable completion calls it: COMP_WORDS, COMP_CWORD,
// COMP_LINE and COMP_POINT set, and the arguments: the command, the word being completed,
// the word before it. Prints COMPREPLY, one line each, then "nospace" if it was asked for.
constexpr std::string_view kDriver = R"~(
source "$1"; shift
COMP_LINE=$1 COMP_POINT=${#1}; shift
cur=$1; shift
COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
nospace=
compopt() { [[ "$*" == *nospace* ]] && nospace=yes; return 0; }
COMPREPLY=()
_wexpro wexpro "$cur" "${COMP_WORDS[COMP_CWORD-1]}"
if [[ ${#COMPREPLY[@]} -gt 0 ]]; then printf '%s\n' "${COMPREPLY[@]}"; fi
if [[ -n $nospace ]]; then echo nospace; fi
)~";

// A word for the shell, in double quotes. It must not contain a single quote.
std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

class Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::path(::testing::TempDir()) /
            ("wex-completion-" + std::to_string(std::random_device{}()));
    dir_ = base_ / "work";
    fs::create_directories(dir_ / "docs");
    for (const std::string name :
         {"README.md", "READING.txt", "my file.txt", "a:b.txt", "docs/letter.txt", "-x"})
      std::ofstream(dir_ / name) << "x";
    std::ofstream(base_ / "driver.sh") << kDriver;
  }
  void TearDown() override { fs::remove_all(base_); }

  // COMPREPLY for `line` (the cursor at its end), with the words bash makes of it; the
  // last word is COMP_WORDS[COMP_CWORD], `cur` the text that the completion replaces.
  std::string Complete(const std::string& line, const std::vector<std::string>& words,
                       const std::string& cur) {
    std::string command = "cd " + Quoted(dir_.string()) + " && bash --norc --noprofile ../driver.sh " +
                          Quoted(kScript) + " " + Quoted(line) + " " + Quoted(cur);
    for (const std::string& word : words) command += " " + Quoted(word);
    const testing::ShellOutput out = testing::RunShellCommand(command);
    EXPECT_EQ(out.status, 0) << out.text;
    return out.text;
  }

  fs::path base_;
  fs::path dir_;  // the current directory of the completion
};

TEST_F(Completion, CompletesFileNamesGluedToTheOptionsAndTheLongOptions) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
    std::string cur;
    std::string reply;
  };
  const Case cases[] = {
      {"wexpro -oREA", {"wexpro", "-oREA"}, "-oREA", "-oREADING.txt\n-oREADME.md\n"},
      {"wexpro -c -yREADM", {"wexpro", "-c", "-yREADM"}, "-yREADM", "-yREADME.md\n"},
      {"wexpro -Edo", {"wexpro", "-Edo"}, "-Edo", "-Edocs/\nnospace\n"},
      {"wexpro -vdocs/", {"wexpro", "-vdocs/"}, "-vdocs/", "-vdocs/letter.txt\n"},
      {"wexpro -omy", {"wexpro", "-omy"}, "-omy", "-omy file.txt\n"},
      {"wexpro \"-omy f", {"wexpro", "\"-omy f"}, "-omy f", "-omy file.txt\n"},
      {"wexpro -oa:", {"wexpro", "-oa", ":"}, "", "b.txt\n"},
      {"wexpro --password-file=REA", {"wexpro", "--password-file", "=", "REA"}, "REA",
       "READING.txt\nREADME.md\n"},
      {"wexpro --password-file=d", {"wexpro", "--password-file", "=", "d"}, "d",
       "docs/\nnospace\n"},
      {"wexpro --pass", {"wexpro", "--pass"}, "--pass", "--password-fd=\n--password-file=\n"},
      {"wexpro --password-fi", {"wexpro", "--password-fi"}, "--password-fi",
       "--password-file=\nnospace\n"},
      {"wexpro --l", {"wexpro", "--l"}, "--l", "--legacy\n"},
      {"wexpro --h", {"wexpro", "--h"}, "--h", "--help\n--high-security\n"},
      {"wexpro -x", {"wexpro", "-x"}, "-x", "-x\n-x0\n-xs\n"},
      {"wexpro -?", {"wexpro", "-?"}, "-?", "-?\n"},  // no file "-x" in its place
      {"wexpro --password-fd=", {"wexpro", "--password-fd", "="}, "", ""},
      {"wexpro REA", {"wexpro", "REA"}, "REA", ""},  // every argument is an option
  };
  for (const Case& c : cases) EXPECT_EQ(Complete(c.line, c.words, c.cur), c.reply) << c.line;
}

TEST_F(Completion, AnEmptyWordOffersEveryOption) {
  const std::string reply = Complete("wexpro ", {"wexpro", ""}, "");
  for (const std::string option :
       {"-o", "-y", "-e", "-v", "-p", "-c", "-d", "-x0", "-xs", "-h", "--help", "--version",
        "--force", "--password-fd=", "--password-file=", "--legacy", "--high-security"})
    EXPECT_NE(reply.find(option + "\n"), std::string::npos) << option;
}

TEST(CompletionOnATerminal, TabAfterAGluedOptionCompletesTheFileName) {
  if (!e2e::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  e2e::TmuxSession tmux;
  std::ofstream(tmux.dir() / "README.md") << "x";
  std::ofstream(tmux.dir() / "notes.txt") << "x";
  ASSERT_TRUE(tmux.Start("bash", {"--norc", "--noprofile", "-i"}));
  tmux.SendLine("PS1='> '; source '" + kScript + "'; echo ready-$((20+22))");
  ASSERT_TRUE(tmux.WaitForText("ready-42")) << tmux.lastScreen();
  // The text typed after each Tab shows the blank that the completion added.
  tmux.SendText("wexpro -c -oREA");
  tmux.SendKeys({"Tab"});
  EXPECT_TRUE(tmux.WaitForText("> wexpro -c -oREADME.md")) << tmux.lastScreen();
  tmux.SendText("--password-file=no");
  tmux.SendKeys({"Tab"});
  tmux.SendText("-d");
  EXPECT_TRUE(tmux.WaitForText("> wexpro -c -oREADME.md --password-file=notes.txt -d"))
      << tmux.lastScreen();
  tmux.SendKeys({"C-u"});
  tmux.SendLine("exit");
  EXPECT_EQ(tmux.WaitForExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace wex
