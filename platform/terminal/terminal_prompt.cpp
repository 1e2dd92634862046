/*
 * Asks for a secret on the terminal device and hides it while it is typed. Reading a line creates
 * a scoped guard that saves the terminal's modes, installs signal handlers and switches the echo
 * off; leaving the scope undoes this. The guard and the handler share the saved modes and a
 * descriptor at file scope, so only one guard may be alive at a time. Opening must succeed first,
 * otherwise reading and writing do nothing.
 */
#include "platform/terminal/terminal_prompt.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace wex {

namespace {

// The terminal's modes while the echo is off, for the signal handler.
volatile sig_atomic_t gEchoFd = -1;
struct termios gSavedModes {};

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The signal is blocked while its handler runs, so the raised one arrives on return and then meets
// the default action.
void RestoreEchoAndRaise(int signal) {
  if (gEchoFd >= 0) ::tcsetattr(gEchoFd, TCSAFLUSH, &gSavedModes);
  gEchoFd = -1;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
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
    struct termios quiet = gSavedModes;
    quiet.c_lflag &= tcflag_t(~(ECHO | ECHOE | ECHOK | ECHONL));
    // Set after the modes are saved and before the echo goes off, so a signal in between already
    // finds what it must restore.
    gEchoFd = fd;
    ::tcsetattr(fd, TCSAFLUSH, &quiet);
  }
  ~EchoOff() {
    if (gEchoFd < 0) return;
    ::tcsetattr(gEchoFd, TCSAFLUSH, &gSavedModes);
    gEchoFd = -1;
    for (std::size_t i = 0; i < std::size(kRestoringSignals); ++i)
      ::sigaction(kRestoringSignals[i], &saved_[i], nullptr);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  struct sigaction saved_[std::size(kRestoringSignals)] {};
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
