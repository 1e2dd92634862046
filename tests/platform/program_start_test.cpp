// What every program does first: the standard descriptors it finds closed are opened on
// /dev/null, so that the first file it opens gets a number of its own; SIGPIPE and SIGXFSZ
// are ignored by the program and at their default for a program it starts.
#include "platform/os/program_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/os/process.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

using testing::TempDir;

// Runs `body` in a child; the child's exit code.
template <class Body>
int InChild(Body body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool IsDevNull(int fd) {
  struct stat st, null;
  return ::fstat(fd, &st) == 0 && ::stat("/dev/null", &null) == 0 && st.st_rdev == null.st_rdev &&
         S_ISCHR(st.st_mode);
}

TEST(StartProgram, ClosedStandardDescriptorsAreOpenedOnDevNull) {
  TempDir dir(TempDir::kEnter);
  TempDir::Put("source", "the only copy");
  const std::vector<std::vector<int>> closings = {{0}, {1}, {2}, {0, 1, 2}, {1, 2}};
  for (const std::vector<int>& closing : closings) {
    SCOPED_TRACE(closing.size());
    const int code = InChild([&] {
      for (const int fd : closing) ::close(fd);
      StartProgram();
      for (const int fd : {0, 1, 2})
        if (!IsDevNull(fd) && std::find(closing.begin(), closing.end(), fd) != closing.end())
          return 10 + fd;
      // The first file opened takes a number of its own, and what goes to the standard
      // streams never reaches it.
      const int source = ::open("source", O_RDONLY);
      if (source < 3) return 20;
      const ssize_t n = ::write(1, "output", 6) + ::write(2, "message", 7);
      (void)n;
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TempDir::Get("source"), "the only copy");
  }
}

TEST(StartProgram, AGoneReaderGivesEpipeAndAStartedProgramHasSigpipeBack) {
  TempDir dir(TempDir::kEnter);
  const int code = InChild([] {
    StartProgram();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 30;
    ::close(pipeFds[0]);
    if (::write(pipeFds[1], "x", 1) != -1 || errno != EPIPE) return 31;
    // A shell started from here ends on a write to a gone reader, as it would anywhere.
    TempDir::Put("script", "#!/bin/sh\nkill -PIPE $$\necho still here\n");
    ::chmod("script", 0700);
    const ProgramResult result = RunProgram("./script", "");
    return result.exitStatus == 128 + SIGPIPE ? 0 : 32;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace wex
