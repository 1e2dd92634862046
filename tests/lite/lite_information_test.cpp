// --help and --version of the text edition: found among any arguments, answered on standard
// output without a terminal; every other argument still starts the program.
#include "lite/lite_information.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/shell_command.h"

namespace wex {
namespace {

// The program's name goes in front, as in argv, so an empty list is still passed with a count of
// 1. The vector is taken by value, so the insertion leaves the caller's list alone.
LiteRequest RequestOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "wexlite");
  return LiteRequestOf(int(arguments.size()), arguments.data());
}

TEST(LiteInformation, TheFirstOfHelpAndVersionCountsAndEveryOtherArgumentIsIgnored) {
  struct Case {
    std::vector<const char*> arguments;
    LiteRequest request;
  };
  // The first exact match from the left decides, whatever stands before it: in x --version --help
  // the version wins, and --help counts even right after -c. A longer or shorter spelling, such as
  // --helpme or -help, is no match and gives kRun.
  const Case cases[] = {
      {{}, LiteRequest::kRun},
      {{"-c", "letter.txt", "-h", "--force"}, LiteRequest::kRun},
      {{"--helpme", "--version=1", "-help", "--"}, LiteRequest::kRun},
      {{"-c", "--help"}, LiteRequest::kHelp},
      {{"x", "--version", "--help"}, LiteRequest::kVersion},
      {{"--help", "--version"}, LiteRequest::kHelp},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestOf(c.arguments), c.request) << c.arguments.size();
}

TEST(LiteInformation, TextsNameTheProgramItsVersionAndTheContainers) {
  std::string help;
  ConsoleWriter helpConsole(help, false);
  WriteLiteInformation(LiteRequest::kHelp, helpConsole, "wexlite87");
  // Only the opening line and one phrase of the help are pinned, so the rest can be reworded
  // freely. The version text below is compared whole.
  EXPECT_TRUE(help.starts_with("Usage: wexlite87 [--help | --version]\n")) << help;
  EXPECT_NE(help.find("Exit status: 0"), std::string::npos) << help;

  std::string version;
  ConsoleWriter versionConsole(version, false);
  WriteLiteInformation(LiteRequest::kVersion, versionConsole, "wexlite87");
  EXPECT_EQ(version, "wexlite87 (Wexil!) " WEX_PROJECT_VERSION
                     "\ncontainers: writes 3.0 (sealed) or 2.1, as asked at each encode; "
                     "reads both\n");
}

TEST(LiteInformation, TheProgramsAnswerWithoutATerminalAndOtherwiseNeedOne) {
  const char* bin = std::getenv("WEX_BIN_DIR");
  // This must stop the test, because building a std::string from a null pointer below is
  // undefined.
  ASSERT_NE(bin, nullptr) << "WEX_BIN_DIR is not set";
  for (const std::string program : {"wexlite", "wexlite87"}) {
    const std::string path = std::string(bin) + "/" + program;
    // The path is quoted for the shell, so a build directory with spaces in its name works.
    const testing::ShellOutput help =
        testing::RunShellCommand("\"" + path + "\" -c --help </dev/null");
    EXPECT_EQ(help.status, 0) << help.text;
    EXPECT_TRUE(help.text.starts_with("Usage: " + program + " [--help | --version]\n"))
        << help.text;
    const testing::ShellOutput version =
        testing::RunShellCommand("\"" + path + "\" --version </dev/null");
    EXPECT_EQ(version.status, 0) << version.text;
    EXPECT_TRUE(version.text.starts_with(program + " (Wexil!) " WEX_PROJECT_VERSION "\n"))
        << version.text;
    // Any other argument is ignored: the program needs its terminal as always.
    const testing::ShellOutput started =
        testing::RunShellCommand("\"" + path + "\" -h letter.txt </dev/null >/dev/null");
    // Standard output went to /dev/null, so the text checked here can only have come from standard
    // error.
    EXPECT_EQ(started.status, 1) << started.text;
    EXPECT_TRUE(started.text.starts_with(program + ": ")) << started.text;
  }
}

}  // namespace
}  // namespace wex
