// The runtime error exits and the terminal restore on the way out.
#include "platform/terminal/runtime_exit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/screen/video_buffer.h"
#include "platform/terminal/terminal_factory.h"
#include "platform/terminal/terminal_restore.h"

namespace wex {
namespace {

// Counts hook calls within one process. Death test statements run in a child, so their increments
// do not reach this copy.
int gRestores = 0;
void FakeRestore() {
  ++gRestores;
  // The mark goes to the same stream as the error line, so the expected text also proves that the
  // restore comes first.
  std::fputs("[restored]", stderr);
}

TEST(RuntimeErrorExitDeathTest, RestoresTheTerminalThenWritesOneLineAndExits) {
  struct Case {
    int code;
    std::string line;
    std::string expected;  // the whole standard error, as a regular expression
  };
  // The lines come with and without a final newline, and both must end in exactly one. The last
  // row also shows code page 437 byte 82 leaving as UTF-8.
  const Case cases[] = {
      {kExitReadFailed, "Runtime error 100: short read",
       "^\\[restored\\]Runtime error 100: short read\n$"},
      {kExitWriteFailed, "Runtime error 101: short write\n",
       "^\\[restored\\]Runtime error 101: short write\n$"},
      {kExitInvalidFloat, "Runtime error 207", "^\\[restored\\]Runtime error 207\n$"},
      {5, "Runtime error 5 on caf\x82.txt", "^\\[restored\\]Runtime error 5 on café.txt\n$"},
  };
  for (const Case& c : cases) {
    // The hook is installed inside the statement, hence in the child, and the parent keeps its own
    // hook unchanged.
    EXPECT_EXIT(
        {
          SetTerminalRestore(FakeRestore);
          RuntimeErrorExit(c.code, c.line);
        },
        ::testing::ExitedWithCode(c.code), c.expected)
        << c.line;
  }
}

TEST(RuntimeErrorExitDeathTest, WorksWithoutATerminalBackend) {
  EXPECT_EXIT(
      {
        SetTerminalRestore(nullptr);
        RuntimeErrorExit(101, "Runtime error 101");
      },
      ::testing::ExitedWithCode(101), "^Runtime error 101\n$");
}

// Of the four restore calls only the middle two find a hook, which gives 2. Calling the hook does
// not uninstall it; setting nullptr does.
TEST(TerminalRestoreTest, CallsTheInstalledHookEachTime) {
  gRestores = 0;
  RestoreTerminal();  // nothing installed: nothing happens
  SetTerminalRestore([] { ++gRestores; });
  RestoreTerminal();
  RestoreTerminal();
  SetTerminalRestore(nullptr);
  RestoreTerminal();
  EXPECT_EQ(gRestores, 2);
}

// Both ends of the pipe are non-terminals, so no backend may be made and the error text must say
// why. Exit code 90 keeps a failed pipe call apart from the expected 0.
TEST(TerminalBackendDeathTest, RefusesToStartWithoutATerminal) {
  // In a child whose standard input and output are a pipe, never the developer's terminal.
  EXPECT_EXIT(
      {
        int p[2];
        if (::pipe(p) != 0) std::_Exit(90);
        ::dup2(p[0], STDIN_FILENO);
        ::dup2(p[1], STDOUT_FILENO);
        VideoBuffer screen;
        std::string error;
        auto backend = MakeTerminalBackend(screen, error);
        std::fprintf(stderr, "%s|%s", backend ? "backend" : "none", error.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^none\\|the program needs a terminal on its standard input and output$");
}

}  // namespace
}  // namespace wex
