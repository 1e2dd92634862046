// Runs the built wexpro (from WEX_BIN_DIR) and checks its exit codes and console output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/pro/expected_texts.h"
#include "tests/support/built_programs.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;

// The three results are read back from files after the run; -1 is not an exit status a shell can
// report.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

using testing::TempDir;

// Gives every test a directory of its own, in which the program runs and its output is collected.
class WexproProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing::BuiltProgram("wexpro");
    // A failed assertion here keeps the test body from running, so a program that was not built is
    // reported once by its path.
    ASSERT_TRUE(fs::exists(program_)) << program_;
    dir_ = temp_.path();
  }

  // Runs `wexpro <arguments>` through the shell with standard output redirected to a file,
  // or on a pseudo terminal when `onTerminal` is set.
  ProgramRun Run(const std::string& arguments, bool onTerminal = false) {
    // PWORD is removed so that a value in the caller's environment cannot leak into the run. The
    // arguments are pasted in unquoted and split by the shell; a test that needs a space or a "?"
    // inside one puts single quotes around it.
    const std::string command =
        "cd '" + dir_.string() + "' && env -u PWORD '" + program_.string() + "' " + arguments;
    std::string shell;
    // script gives the program a pseudo terminal; -e hands on its exit code and -q leaves out
    // script's own messages. The command sits in double quotes here, so arguments for a terminal
    // run must not contain any.
    if (onTerminal)
      shell = "script -qec \"" + command + "\" /dev/null </dev/null";
    else
      shell = command;
    // The parentheses make the redirections cover the whole command, including a failing cd. The
    // exit code goes to a file of its own, since the shell's own status would be that of the echo.
    shell = "(" + shell + ") >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() +
            "'; echo $? >'" + (dir_ / "rc").string() + "'";
    EXPECT_NE(std::system(shell.c_str()), -1) << shell;
    ProgramRun run;
    run.exitCode = std::stoi(TempDir::Get(dir_ / "rc"));
    run.out = TempDir::Get(dir_ / "out");
    run.err = TempDir::Get(dir_ / "err");
    return run;
  }

  TempDir temp_;
  fs::path program_;
  fs::path dir_;
};

TEST_F(WexproProgram, HelpOptionsShowBannerAndUsageAndEndWith1) {
  // "-?" is quoted because the shell could otherwise replace it by a matching file name. In the
  // last entry help ends the parsing before the unknown "-q" is seen.
  for (const std::string option : {"-h", "'-?'", "/H", "/h", "-c -H -q"}) {
    const ProgramRun run = Run(option);
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_EQ(run.out, testing::kBanner + testing::ExpectedUsage("wexpro")) << option;
    EXPECT_EQ(run.err, "") << option;
  }
}

TEST_F(WexproProgram, ErrorExitsWithTheirLinesOnStandardError) {
  struct Case {
    std::string arguments;
    int exitCode;
    std::string line;
  };
  // Split by the shell, "-c -c" is two commands here. "-c -d -z" ends with 2 and not 4, so the
  // number of commands is checked after all options have been read. "-o LETTER.TXT" fails because
  // a name must follow its option without a space.
  const Case cases[] = {
      {"-", 2, "wexpro: option not recognized : \"-\"  (/h = help)\n"},
      {"-oa.txt /Q", 2, "wexpro: option not recognized : \"/Q\"  (/h = help)\n"},
      {"--helpme", 2, "wexpro: option not recognized : \"--helpme\"  (/h = help)\n"},
      {"LETTER.TXT", 3, "wexpro: invalid Option : \"LETTER.TXT\"  (/h = help)\n"},
      {"-o LETTER.TXT", 3, "wexpro: invalid Option : \"LETTER.TXT\"  (/h = help)\n"},
      {"'my file.txt'", 3, "wexpro: invalid Option : \"my file.txt\"  (/h = help)\n"},
      {"-c -c", 4, "wexpro: Too many commands !\n"},
      {"-c -D", 4, "wexpro: Too many commands !\n"},
      {"-c -d -z", 2, "wexpro: option not recognized : \"-z\"  (/h = help)\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(run.err, c.line) << c.arguments;
  }
}

// With no command the program wants its window, but standard output is a file. The reason is not
// fixed by the test, just that it is a single line with the usual prefix.
TEST_F(WexproProgram, TheWindowedProgramWithoutATerminalSaysSoOnStandardError) {
  for (const std::string arguments : {"", "-oLETTER.TXT -y*.WEX -pkey", "'-pa b'"}) {
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 6) << arguments;
    EXPECT_EQ(run.out, testing::kBanner) << arguments;
    EXPECT_EQ(run.err.rfind("wexpro: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(WexproProgram, HelpAndVersion) {
  for (const bool terminal : {false, true}) {
    const ProgramRun help = Run("--help", terminal);
    EXPECT_EQ(help.exitCode, 0);
    // The newline is left out of the comparison because a terminal turns it into a carriage return
    // and a newline.
    EXPECT_TRUE(help.out.starts_with("Usage: wexpro [options]")) << help.out;
    EXPECT_NE(help.out.find("Exit status: 0 done;"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find('\x1b'), std::string::npos) << "plain text on a terminal too";
    // On the pseudo terminal the program's error output lands in the same stream as its normal
    // output, so this check has its weight in the redirected run.
    EXPECT_EQ(help.err, "");
    const ProgramRun version = Run("--version", terminal);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("wexpro (Wexil!) ")) << version.out;
    EXPECT_EQ(version.err, "");
  }
}

TEST_F(WexproProgram, RedirectedOutputIsPlainAndTerminalOutputColoured) {
  const ProgramRun plain = Run("-h");
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);

  const ProgramRun coloured = Run("-h", true);
  EXPECT_EQ(coloured.exitCode, 1);
  // Each coloured piece starts with its own colour code and ends with the reset "\x1b[0m", so the
  // colour does not run into the text that follows.
  EXPECT_NE(coloured.out.find("\x1b[97mDOD 5220.22-M\x1b[0m"), std::string::npos);
  EXPECT_NE(coloured.out.find("\x1b[91mYou should not use qoutation marks in this case.\x1b[0m"),
            std::string::npos);
  EXPECT_NE(coloured.out.find("\x1b[37mExample : \x1b[0m\x1b[95mSET PWORD="), std::string::npos);
  // the banner keeps the terminal's current colour
  EXPECT_EQ(coloured.out.rfind("                    Wexil! 2.0 pro", 0), 0u);
}

}  // namespace
}  // namespace wex
