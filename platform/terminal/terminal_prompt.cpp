#include "platform/terminal/terminal_prompt.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/stop_here.h"

namespace wex {

namespace {

// The terminal's modes before and while the echo is off, for the signal handlers.
volatile sig_atomic_t gEchoFd = -1;
struct termios gSavedModes {};
struct termios gQuietModes {};

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Stopping and going on: the shell gets the echo back while the program is stopped, and
// the prompt takes it away again when the program goes on (the shell sets its own modes
// meanwhile), so that the rest of the password is not shown after fg either.
constexpr int kPausingSignals[] = {SIGTSTP, SIGCONT};

// The signal is blocked while its handler runs, so the raised one arrives on return and then meets
// the default action.
void RestoreEchoAndRaise(int signal) {
  if (gEchoFd >= 0) ::tcsetattr(gEchoFd, TCSAFLUSH, &gSavedModes);
  gEchoFd = -1;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void QuietAgain() {
  if (gEchoFd >= 0) ::tcsetattr(gEchoFd, TCSANOW, &gQuietModes);
}

void OnPause(int signal) {
  const int saved = errno;
  if (signal == SIGTSTP) {
    if (gEchoFd >= 0) ::tcsetattr(gEchoFd, TCSANOW, &gSavedModes);
    StopHereUntilContinued();
  }
  QuietAgain();
  errno = saved;
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(std::size_t(n));
  }
}

// The echo off while it lives, the modes and the signal dispositions as they were after.
class EchoOff {
 public:
  explicit EchoOff(int fd) {
    if (::tcgetattr(fd, &gSavedModes) != 0) return;
    struct sigaction handler {};
    handler.sa_handler = RestoreEchoAndRaise;
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
      ::sigaction(kRestoringSignals[i], &handler, &saved_[i]);
    struct sigaction pause {};
    pause.sa_handler = OnPause;
    sigemptyset(&pause.sa_mask);
    for (std::size_t i = 0; i < std::size(kPausingSignals); ++i)
      ::sigaction(kPausingSignals[i], &pause, &savedPausing_[i]);
    gQuietModes = gSavedModes;
    gQuietModes.c_lflag &= tcflag_t(~(ECHO | ECHOE | ECHOK | ECHONL));
    gEchoFd = fd;
    ::tcsetattr(fd, TCSAFLUSH, &gQuietModes);
  }
  ~EchoOff() {
    if (gEchoFd < 0) return;
    ::tcsetattr(gEchoFd, TCSAFLUSH, &gSavedModes);
    gEchoFd = -1;
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
      ::sigaction(kRestoringSignals[i], &saved_[i], nullptr);
    for (std::size_t i = 0; i < std::size(kPausingSignals); ++i)
      ::sigaction(kPausingSignals[i], &savedPausing_[i], nullptr);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  struct sigaction saved_[std::size(kRestoringSignals)] {};
  struct sigaction savedPausing_[std::size(kPausingSignals)] {};
};

}  // namespace

TerminalPrompt::~TerminalPrompt() {
  if (fd_ >= 0) ::close(fd_);
}

bool TerminalPrompt::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  return fd_ >= 0;
}

bool TerminalPrompt::ReadHidden(std::string_view prompt, std::string& line, std::size_t limit) {
  if (fd_ < 0) return false;
  WriteAll(fd_, prompt);
  line.clear();
  // Reserving the full length up front keeps the string from reallocating, which would leave
  // pieces of the secret in freed memory.
  line.reserve(limit + 1);
  bool gotLine = false;
  {
    EchoOff echoOff(fd_);
    for (;;) {
      char c = 0;
      const ssize_t n = ::read(fd_, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (c == '\n' || c == '\r') {
        gotLine = true;
        break;
      }
      // Bytes past the limit are still read and dropped, so they do not stay behind as input for
      // the next reader.
      if (line.size() < limit) line.push_back(c);
      c = 0;
    }
  }
  WriteAll(fd_, "\n");
  return gotLine;
}

void TerminalPrompt::WriteLine(std::string_view text) {
  if (fd_ < 0) return;
  WriteAll(fd_, text);
  WriteAll(fd_, "\n");
}

}  // namespace wex
