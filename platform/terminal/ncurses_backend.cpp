#include "platform/terminal/ncurses_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include "platform/terminal/terminal_restore.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

// xterm mouse reporting: presses and releases, motion while a button is held, SGR form.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// The PC's colour numbers (blue 1, green 2, cyan 3, red 4, magenta 5, brown 6, grey 7) in
// curses' order (red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7).
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// State shared with the signal handlers: only plain data, written before the handlers can
// run, and read there with async-signal-safe calls alone.
NcursesBackend* gActive = nullptr;
volatile sig_atomic_t gHeld = 0;  // the terminal is in program mode
struct termios gSavedTermios;
bool gHaveTermios = false;
char gRestoreBytes[512];
std::size_t gRestoreLength = 0;
int gResizePipe[2] = {-1, -1};
bool gAtExitInstalled = false;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGABRT};
struct sigaction gOldFatal[4];
struct sigaction gOldWinch;

int64_t NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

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

void WriteRaw(const char* s) {
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, s, std::strlen(s));
}

void AppendRestore(const char* s) {
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (gRestoreLength + n >= sizeof gRestoreBytes) return;
  std::memcpy(gRestoreBytes + gRestoreLength, s, n);
  gRestoreLength += n;
}

// Leaves program mode without ncurses: only write and tcsetattr, so it can run in a signal
// handler in the middle of anything.
void RestoreFromSignal() {
  if (!gHeld) return;
  gHeld = 0;
  WriteAll(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
  if (gHaveTermios) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedTermios);
}

void OnFatalSignal(int sig) {
  RestoreFromSignal();
  if (sig == SIGABRT) {  // keep the abort's own ending (core dump, the parent sees the signal)
    ::signal(SIGABRT, SIG_DFL);
    ::raise(SIGABRT);
    return;
  }
  ::_exit(128 + sig);
}

void OnWindowChange(int) {
  const int saved = errno;
  const char b = 'w';
  if (gResizePipe[1] >= 0) {
    const ssize_t n = ::write(gResizePipe[1], &b, 1);  // a full pipe already says "resized"
    (void)n;
  }
  errno = saved;
}

void RestoreNormally() {
  if (!gHeld) return;
  gHeld = 0;
  WriteRaw(kMouseOff);
  ::endwin();
}

void RestoreAtExit() {
  RestoreNormally();
}

void InstallSignalHandlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &sa, &gOldFatal[i]);
  struct sigaction winch {};
  sigemptyset(&winch.sa_mask);
  winch.sa_handler = OnWindowChange;
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &gOldWinch);
}

void RemoveSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &gOldFatal[i], nullptr);
  ::sigaction(SIGWINCH, &gOldWinch, nullptr);
}

// Wide characters need a UTF-8 character type; the terminal is taken to speak UTF-8
// whatever the environment says. Only LC_CTYPE changes: numbers keep the C locale.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

NcursesBackend::NcursesBackend(const VideoBuffer& screen) : screen_(screen) {
  assert(!gActive && "one terminal backend at a time");
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error_ = "the program needs a terminal on its standard input and output";
    return;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    error_ = "the terminal type is not known (TERM is not set)";
    return;
  }
  gHaveTermios = ::tcgetattr(STDIN_FILENO, &gSavedTermios) == 0;
  UseUtf8Characters();
  if (::pipe2(gResizePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = std::string("cannot watch the terminal's size: ") + std::strerror(errno);
    return;
  }
  // The handlers go in before ncurses starts, so that ncurses leaves SIGWINCH to us.
  InstallSignalHandlers();
  SCREEN* s = ::newterm(nullptr, stdout, stdin);
  const auto giveUp = [&](const char* why) {
    RemoveSignalHandlers();
    ::close(gResizePipe[0]);
    ::close(gResizePipe[1]);
    gResizePipe[0] = gResizePipe[1] = -1;
    error_ = std::string("the terminal type \"") + term + "\" " + why;
  };
  if (!s) {
    giveUp("is not known");
    return;
  }
  const char* cup = ::tigetstr(const_cast<char*>("cup"));
  if (!cup || cup == reinterpret_cast<char*>(-1)) {
    ::endwin();
    ::delscreen(s);
    giveUp("cannot place the cursor");
    return;
  }
  term_ = s;
  gActive = this;
  gHeld = 1;
  ::raw();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, FALSE);
  ::leaveok(stdscr, FALSE);
  ::scrollok(stdscr, FALSE);
  ::typeahead(-1);  // draw every flush in full, even while keys are waiting
  SetUpColours();

  const char* kmous = ::tigetstr(const_cast<char*>("kmous"));
  mouse_ = kmous && kmous != reinterpret_cast<char*>(-1);

  gRestoreLength = 0;
  AppendRestore(kMouseOff);
  AppendRestore(::tigetstr(const_cast<char*>("sgr0")));
  AppendRestore(::tigetstr(const_cast<char*>("cnorm")));
  AppendRestore(::tigetstr(const_cast<char*>("rmcup")));
  SetTerminalRestore(RestoreNormally);
  if (!gAtExitInstalled) {
    std::atexit(RestoreAtExit);
    gAtExitInstalled = true;
  }

  if (mouse_) WriteRaw(kMouseOn);
  ReadSize();
  ::erase();
  ok_ = true;
}

NcursesBackend::~NcursesBackend() {
  if (!term_) return;
  Release();
}

void NcursesBackend::Release() {
  RestoreNormally();
  SetTerminalRestore(nullptr);
  RemoveSignalHandlers();
  ::delscreen(static_cast<SCREEN*>(term_));
  term_ = nullptr;
  ::close(gResizePipe[0]);
  ::close(gResizePipe[1]);
  gResizePipe[0] = gResizePipe[1] = -1;
  gActive = nullptr;
}

void NcursesBackend::SetUpColours() {
  colourMode_ = ColourMode::None;
  if (!::has_colors()) return;
  ::start_color();
  int n;
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    colourMode_ = ColourMode::Sixteen;
    n = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colourMode_ = ColourMode::Eight;
    n = 8;
  } else {
    return;
  }
  // Pair bg * n + fg; pair 0, black on black, is the terminal's default pair.
  ::assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < n; ++fg) {
      if (bg == 0 && fg == 0) continue;
      const short cfg = short(kDosToCurses[fg & 7] + (fg & 8));
      ::init_pair(short(bg * n + fg), cfg, kDosToCurses[bg]);
    }
}

void NcursesBackend::ReadSize() {
  rows_ = ::getmaxy(stdscr);
  cols_ = ::getmaxx(stdscr);
  small_ = cols_ < VideoBuffer::kColumns || rows_ < VideoBuffer::kRows;
}

void NcursesBackend::HandleResize() {
  char drain[64];
  while (::read(gResizePipe[0], drain, sizeof drain) > 0) {
  }
  struct winsize ws;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    ::resizeterm(ws.ws_row, ws.ws_col);
  ReadSize();
  ::erase();
  ::clearok(curscr, TRUE);
  shownValid_ = false;
  cursorValid_ = false;
}

void NcursesBackend::DrawCell(int x, int y, Cell cell) {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  switch (colourMode_) {
    case ColourMode::Sixteen:
      pair = short(bg * 16 + fg);
      break;
    case ColourMode::Eight:
      pair = short(bg * 8 + (fg & 7));
      if (fg & 8) attrs |= A_BOLD;
      break;
    case ColourMode::None:
      if (bg != 0) attrs |= A_REVERSE;
      if (fg & 8) attrs |= A_BOLD;
      if (bg == 0 && (fg & 7) == 1) attrs |= A_UNDERLINE;  // the monochrome adapter's underline
      break;
  }
  wchar_t text[2] = {wchar_t(Cp437Glyph(cell.ch)), 0};
  cchar_t cc;
  ::setcchar(&cc, text, attrs, pair, nullptr);
  ::mvadd_wch(y, x, &cc);
}

void NcursesBackend::DrawTooSmall() {
  ::erase();
  ::attrset(A_NORMAL);
  ::mvaddstr(0, 0, kTooSmallMessage);
  ::curs_set(0);
  ::refresh();
}

void NcursesBackend::Flush() {
  if (!term_ || suspended_) return;
  if (small_) {
    if (!shownValid_) {
      DrawTooSmall();
      shownValid_ = true;  // the message stands until the next resize
    }
    return;
  }
  for (int y = 0; y < VideoBuffer::kRows; ++y)
    for (int x = 0; x < VideoBuffer::kColumns; ++x) {
      const Cell c = screen_.at(x, y);
      Cell& shown = shown_[std::size_t(y * VideoBuffer::kColumns + x)];
      if (shownValid_ && shown == c) continue;
      DrawCell(x, y, c);
      shown = c;
    }
  shownValid_ = true;
  const Cursor& cur = screen_.cursor();
  if (!cursorValid_ || cur.visible != shownCursor_.visible || cur.block != shownCursor_.block)
    ::curs_set(cur.visible ? (cur.block ? 2 : 1) : 0);
  if (VideoBuffer::Contains(cur.x, cur.y)) ::move(cur.y, cur.x);
  shownCursor_ = cur;
  cursorValid_ = true;
  ::refresh();
}

bool NcursesBackend::ReadTerminal(int64_t nowMs) {
  char bytes[512];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, std::size_t(n)), nowMs);
      lastByteMs_ = nowMs;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // end of input: the terminal is gone
  }
}

std::optional<InputEvent> NcursesBackend::WaitInput(int timeoutMs) {
  Flush();
  const int64_t start = NowMs();
  for (;;) {
    if (auto e = decoder_.Next()) {
      if (!small_) return e;
      continue;  // nothing is shown to act on: the input is dropped
    }
    const int64_t now = NowMs();
    if (decoder_.waiting() && now - lastByteMs_ >= KeyDecoder::kEscapeDelayMs) {
      decoder_.Expire(now);
      continue;
    }
    int wait = -1;
    if (timeoutMs >= 0) wait = int(std::max<int64_t>(0, start + timeoutMs - now));
    if (decoder_.waiting()) {
      const int escapeWait =
          int(std::max<int64_t>(0, lastByteMs_ + KeyDecoder::kEscapeDelayMs - now));
      wait = wait < 0 ? escapeWait : std::min(wait, escapeWait);
    }
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gResizePipe[0], POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (fds[1].revents & POLLIN) {
      HandleResize();
      Flush();
      if (!small_) return InputEvent{InputKind::Resize, {}, {}};
      continue;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (!ReadTerminal(NowMs())) {
        // The terminal has hung up: end as on SIGHUP.
        RestoreNormally();
        std::exit(128 + SIGHUP);
      }
      continue;
    }
    if (ready == 0 && !decoder_.waiting() && timeoutMs >= 0 && NowMs() - start >= timeoutMs)
      return std::nullopt;
  }
}

void NcursesBackend::Bell() {
  if (!term_ || suspended_) return;
  ::beep();
}

void NcursesBackend::Suspend() {
  if (!term_ || suspended_) return;
  suspended_ = true;
  RestoreNormally();
}

void NcursesBackend::Resume() {
  if (!term_ || !suspended_) return;
  suspended_ = false;
  gHeld = 1;
  ::refresh();  // back to program mode, as ncurses does after endwin
  if (mouse_) WriteRaw(kMouseOn);
  HandleResize();
  Flush();
}

// --- Handing the terminal to a child on the program's screen --------------------------
//
// Suspend leaves the alternate screen, so a child would start on whatever the terminal
// showed before the program (its start banner, an earlier child's output). Here the
// program's screen is drawn in full, the terminal leaves program mode and goes back to
// the alternate screen at once, which is cleared in the colours of the top left cell:
// the child starts on a screen of that colour, and the attributes stay set for its output.

namespace {

std::string Capability(const char* name) {
  const char* s = ::tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<const char*>(-1)) return "";
  return s;
}

std::string Parameterised(const char* name, int value) {
  const std::string cap = Capability(name);
  if (cap.empty()) return "";
  const char* s = ::tiparm(cap.c_str(), value);
  return s ? s : "";
}

std::string Parameterised2(const char* name, int a, int b) {
  const std::string cap = Capability(name);
  if (cap.empty()) return "";
  const char* s = ::tiparm(cap.c_str(), a, b);
  return s ? s : "";
}

}  // namespace

std::string NcursesBackend::ColourBytes(uint8_t attr) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  std::string out = Capability("sgr0");
  switch (colourMode_) {
    case ColourMode::Sixteen:
      out += Parameterised("setaf", kDosToCurses[fg & 7] + (fg & 8));
      out += Parameterised("setab", kDosToCurses[bg]);
      break;
    case ColourMode::Eight:
      if (fg & 8) out += Capability("bold");
      out += Parameterised("setaf", kDosToCurses[fg & 7]);
      out += Parameterised("setab", kDosToCurses[bg]);
      break;
    case ColourMode::None:
      if (bg != 0) out += Capability("rev");
      if (fg & 8) out += Capability("bold");
      break;
  }
  return out;
}

void NcursesBackend::SuspendOnScreen() {
  if (!term_ || suspended_) return;
  shownValid_ = false;
  Flush();
  const std::string colours = ColourBytes(screen_.at(0, 0).attr);
  Suspend();
  // The blanks are written as well as cleared: a terminal that clears in its default
  // colours (no back colour erase) shows the colour too. The last cell stays as cleared,
  // so that nothing scrolls.
  std::string bytes = Capability("smcup") + colours + Capability("clear");
  const std::string row(std::size_t(VideoBuffer::kColumns), ' ');
  for (int y = 0; y < VideoBuffer::kRows; ++y) {
    bytes += Parameterised2("cup", y, 0);
    bytes += y + 1 < VideoBuffer::kRows ? row : row.substr(1);
  }
  bytes += Parameterised2("cup", 0, 0) + Capability("cnorm");
  WriteRaw(bytes.c_str());
}

}  // namespace wex
