#include "platform/os/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace wex {

namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Opens a harmless file on the lowest free number, which is `fd` when every number below
// it is open. Inherited by programs started later, as the standard descriptors are.
void OpenPlaceholder(int fd) {
  int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (opened < 0) opened = ::open("/", O_PATH | O_DIRECTORY);
  if (opened < 0) ::_exit(127);  // nothing can be opened at all: better not start
  if (opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

void Ignore(int sig) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(sig, &ignore, nullptr);
}

}  // namespace

void StartProgram() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (!IsOpen(fd)) OpenPlaceholder(fd);
  Ignore(SIGPIPE);
  Ignore(SIGXFSZ);
}

}  // namespace wex
