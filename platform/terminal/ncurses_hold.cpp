#include "platform/terminal/ncurses_hold.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include "platform/os/exit_signals.h"
#include "platform/terminal/stop_here.h"
#include "platform/terminal/terminal_restore.h"

namespace wex::ncurses_hold {

namespace {

volatile sig_atomic_t gHeld = 0;  // the terminal is in program mode
struct termios gSavedTermios;
bool gHaveTermios = false;
char gRestoreBytes[512];
std::size_t gRestoreLength = 0;
int gRedrawPipe[2] = {-1, -1};
// Set when SIGCONT gave the terminal back after SIGTSTP: the next flush draws everything,
// also in the middle of a run that reads no key.
volatile sig_atomic_t gRedrawAfterStop = 0;
// Taking the terminal again after SIGTSTP: the program's modes, the alternate screen and
// mouse reporting, and the cursor in each of its shapes (0 hidden, 1 normal, 2 block).
struct termios gProgramTermios;
bool gHaveProgramTermios = false;
char gEnterBytes[256];
std::size_t gEnterLength = 0;
char gCursorBytes[3][32];
std::size_t gCursorLength[3] = {0, 0, 0};
volatile sig_atomic_t gCursorShape = 1;
bool gAtExitInstalled = false;

struct sigaction gOldWinch;
struct sigaction gOldStop;

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    length -= std::size_t(n);
  }
}

bool IsCapability(const char* s) {
  return s && s != reinterpret_cast<const char*>(-1);
}

void Append(char* bytes, std::size_t size, std::size_t& length, const char* s) {
  if (!IsCapability(s)) return;
  const std::size_t n = std::strlen(s);
  if (length + n >= size) return;
  std::memcpy(bytes + length, s, n);
  length += n;
}

// Leaves program mode without ncurses: only write and tcsetattr, so it can run in a signal
// handler in the middle of anything.
void RestoreFromSignal() {
  if (!gHeld) return;
  gHeld = 0;
  WriteAll(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
  if (gHaveTermios) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedTermios);
}

void SaveCursorBytes(int shape) {
  static const char* const kNames[3] = {"civis", "cnorm", "cvvis"};
  const char* s = ::tigetstr(const_cast<char*>(kNames[shape]));
  gCursorLength[shape] = 0;
  if (!IsCapability(s)) return;
  const std::size_t n = std::strlen(s);
  if (n >= sizeof gCursorBytes[shape]) return;
  std::memcpy(gCursorBytes[shape], s, n);
  gCursorLength[shape] = n;
}

void NotifyRedraw() {
  const char b = 'w';
  if (gRedrawPipe[1] >= 0) {
    const ssize_t n = ::write(gRedrawPipe[1], &b, 1);  // a full pipe already says "redraw"
    (void)n;
  }
}

// SIGTSTP: the terminal as a clean exit leaves it, then the stop itself; when SIGCONT lets
// the program go on, the program's modes and screen again, and a full redraw. Only write
// and tcsetattr, as in every handler here.
void OnStop(int) {
  const int saved = errno;
  const bool held = gHeld;
  RestoreFromSignal();
  StopHereUntilContinued();
  if (held) {
    if (gHaveProgramTermios) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gProgramTermios);
    WriteAll(STDOUT_FILENO, gEnterBytes, gEnterLength);
    const int shape = gCursorShape;
    if (shape >= 0 && shape < 3) WriteAll(STDOUT_FILENO, gCursorBytes[shape], gCursorLength[shape]);
    gHeld = 1;
    gRedrawAfterStop = 1;
    NotifyRedraw();
  }
  errno = saved;
}

void OnWindowChange(int) {
  const int saved = errno;
  NotifyRedraw();  // the size is read again before the redraw
  errno = saved;
}

void RestoreAtExit() {
  RestoreNormally();
}

}  // namespace

void WriteRaw(const char* s) {
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, s, std::strlen(s));
}

void SaveStartModes() {
  gHaveTermios = ::tcgetattr(STDIN_FILENO, &gSavedTermios) == 0;
}

bool OpenRedrawPipe() {
  return ::pipe2(gRedrawPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void CloseRedrawPipe() {
  for (int& fd : gRedrawPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

int RedrawFd() {
  return gRedrawPipe[0];
}

bool TakeRedrawAfterStop() {
  if (!gRedrawAfterStop) return false;
  gRedrawAfterStop = 0;
  return true;
}

void DrainRedrawPipe() {
  char drain[64];
  while (::read(gRedrawPipe[0], drain, sizeof drain) > 0) {
  }
}

// The ending signals restore the terminal through the program's one set of handlers, which
// also removes a run's unfinished output.
void InstallHandlers() {
  InstallExitSignalHandlers();
  SetSignalRestore(RestoreFromSignal);
  struct sigaction winch {};
  sigemptyset(&winch.sa_mask);
  winch.sa_handler = OnWindowChange;
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &gOldWinch);
  struct sigaction stop {};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = OnStop;
  stop.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &stop, &gOldStop);
}

void RemoveHandlers() {
  SetSignalRestore(nullptr);
  ::sigaction(SIGWINCH, &gOldWinch, nullptr);
  ::sigaction(SIGTSTP, &gOldStop, nullptr);
}

void MarkHeld() {
  gHeld = 1;
}

void RecordHoldBytes(bool mouse) {
  gRestoreLength = 0;
  Append(gRestoreBytes, sizeof gRestoreBytes, gRestoreLength, kMouseOff);
  Append(gRestoreBytes, sizeof gRestoreBytes, gRestoreLength, ::tigetstr(const_cast<char*>("sgr0")));
  Append(gRestoreBytes, sizeof gRestoreBytes, gRestoreLength, ::tigetstr(const_cast<char*>("cnorm")));
  Append(gRestoreBytes, sizeof gRestoreBytes, gRestoreLength, ::tigetstr(const_cast<char*>("rmcup")));
  gHaveProgramTermios = ::tcgetattr(STDIN_FILENO, &gProgramTermios) == 0;
  gEnterLength = 0;
  Append(gEnterBytes, sizeof gEnterBytes, gEnterLength, ::tigetstr(const_cast<char*>("smcup")));
  if (mouse) Append(gEnterBytes, sizeof gEnterBytes, gEnterLength, kMouseOn);
  for (int shape = 0; shape < 3; ++shape) SaveCursorBytes(shape);
  SetTerminalRestore(RestoreNormally);
  if (!gAtExitInstalled) {
    std::atexit(RestoreAtExit);
    gAtExitInstalled = true;
  }
}

void SetCursorShape(int shape) {
  gCursorShape = shape;
}

void RestoreNormally() {
  if (!gHeld) return;
  gHeld = 0;
  WriteRaw(kMouseOff);
  ::endwin();
}

}  // namespace wex::ncurses_hold
