// A terminal type the system does not know: each program says so in one line and ends with
// its code for a terminal it cannot use, nothing written after the line, in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

struct Program {
  const char* name;
  int exitCode;
  friend void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
};

// What the screen shows after `line` and before `end`, blanks and line ends dropped;
// nullopt when the line is not there.
std::optional<std::string> Between(const std::string& screen, const std::string& line,
                                   const std::string& end) {
  const std::size_t at = screen.find(line);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + line.size();
  std::string rest = screen.substr(from, screen.find(end, from) - from);
  std::erase_if(rest, [](char c) { return c == ' ' || c == '\n'; });
  return rest;
}

class UnknownTerminalTest : public ::testing::TestWithParam<Program> {};

TEST_P(UnknownTerminalTest, OneLineAndTheExitCode) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const Program p = GetParam();
  ASSERT_TRUE(std::filesystem::exists(TmuxSession::BinPath(p.name))) << p.name;
  TmuxSession tmux;
  ASSERT_TRUE(tmux.StartShell());
  tmux.SendLine("TERM=no-such-terminal '" + TmuxSession::BinPath(p.name) + "'; echo \"exit $?\"");
  const std::string exit = "exit " + std::to_string(p.exitCode);
  ASSERT_TRUE(tmux.WaitForText(exit + "\n")) << tmux.lastScreen();
  const std::string line =
      std::string(p.name) + ": the terminal type \"no-such-terminal\" is not known";
  EXPECT_EQ(Between(tmux.Capture(), line, exit), "") << tmux.Capture();
}

INSTANTIATE_TEST_SUITE_P(Programs, UnknownTerminalTest,
                         ::testing::Values(Program{"wexpro", 6}, Program{"wexlite", 1},
                                           Program{"wexlite87", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wex::e2e
