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

#include "platform/os/exit_signals.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {

// The keys that leave a program whose screen does not fit: Ctrl+C, and Alt+X (scan code 45).
constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kAltXScan = 45;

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
// Taking the terminal again after SIGTSTP: the program's modes, the alternate screen and
// mouse reporting, and the cursor in each of its shapes (0 hidden, 1 normal, 2 block).
struct termios gProgramTermios;
bool gHaveProgramTermios = false;
char gEnterBytes[256];
std::size_t gEnterLength = 0;
char gCursorBytes[3][32];
std::size_t gCursorLength[3] = {0, 0, 0};
volatile sig_atomic_t gCursorShape = 1;
// Set when SIGCONT gave the terminal back: the next flush draws everything, also in the
// middle of a run that reads no key.
volatile sig_atomic_t gRedrawPending = 0;
bool gAtExitInstalled = false;

struct sigaction gOldWinch;
struct sigaction gOldStop;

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

void AppendEnter(const char* s) {
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (gEnterLength + n >= sizeof gEnterBytes) return;
  std::memcpy(gEnterBytes + gEnterLength, s, n);
  gEnterLength += n;
}

void SaveCursorBytes(int shape) {
  static const char* const kNames[3] = {"civis", "cnorm", "cvvis"};
  const char* s = ::tigetstr(const_cast<char*>(kNames[shape]));
  gCursorLength[shape] = 0;
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (n >= sizeof gCursorBytes[shape]) return;
  std::memcpy(gCursorBytes[shape], s, n);
  gCursorLength[shape] = n;
}

void NotifyRedraw() {
  gRedrawPending = 1;
  const char b = 'w';
  if (gResizePipe[1] >= 0) {
    const ssize_t n = ::write(gResizePipe[1], &b, 1);  // a full pipe already says "redraw"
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
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here until SIGCONT
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnStop;
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &sa, nullptr);
  if (held) {
    if (gHaveProgramTermios) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &gProgramTermios);
    WriteAll(STDOUT_FILENO, gEnterBytes, gEnterLength);
    const int shape = gCursorShape;
    if (shape >= 0 && shape < 3) WriteAll(STDOUT_FILENO, gCursorBytes[shape], gCursorLength[shape]);
    gHeld = 1;
    NotifyRedraw();
  }
  errno = saved;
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

// The ending signals restore the terminal through the program's one set of handlers, which
// also removes a run's unfinished output.
void InstallSignalHandlers() {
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

void RemoveSignalHandlers() {
  SetSignalRestore(nullptr);
  ::sigaction(SIGWINCH, &gOldWinch, nullptr);
  ::sigaction(SIGTSTP, &gOldStop, nullptr);
}

// The character type of the environment, so that ncurses speaks the terminal's character
// set; true when that is UTF-8. Only LC_CTYPE changes: numbers keep the C locale.
bool UseLocaleCharacters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

NcursesBackend::NcursesBackend(const VideoBuffer& screen, TerminalOptions options)
    : screen_(screen), options_(options) {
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
  utf8_ = UseLocaleCharacters();
  if (::pipe2(gResizePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = std::string("cannot watch the terminal's size: ") + std::strerror(errno);
    return;
  }
  if (!pump_.Start(STDIN_FILENO)) {
    ::close(gResizePipe[0]);
    ::close(gResizePipe[1]);
    gResizePipe[0] = gResizePipe[1] = -1;
    error_ = std::string("cannot read the terminal: ") + std::strerror(errno);
    return;
  }
  // The handlers go in before ncurses starts, so that ncurses leaves SIGWINCH to us.
  InstallSignalHandlers();
  SCREEN* s = ::newterm(nullptr, stdout, stdin);
  const auto giveUp = [&](const char* why) {
    pump_.Stop();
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
  // What SIGCONT needs to take the terminal again: the program's modes and the alternate
  // screen, mouse reporting and the cursor as they were.
  gHaveProgramTermios = ::tcgetattr(STDIN_FILENO, &gProgramTermios) == 0;
  gEnterLength = 0;
  AppendEnter(::tigetstr(const_cast<char*>("smcup")));
  if (mouse_) AppendEnter(kMouseOn);
  for (int shape = 0; shape < 3; ++shape) SaveCursorBytes(shape);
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
  pump_.Stop();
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
  if (!utf8_) {
    DrawNarrowCell(x, y, cell.ch, attrs, pair);
    return;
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
  if (gRedrawPending) {
    gRedrawPending = 0;
    ::clearok(curscr, TRUE);
    shownValid_ = false;
    cursorValid_ = false;
  }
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
  if (!cursorValid_ || cur.visible != shownCursor_.visible || cur.block != shownCursor_.block) {
    const int shape = cur.visible ? (cur.block ? 2 : 1) : 0;
    ::curs_set(shape);
    gCursorShape = shape;
  }
  if (VideoBuffer::Contains(cur.x, cur.y)) ::move(cur.y, cur.x);
  shownCursor_ = cur;
  cursorValid_ = true;
  ::refresh();
}

bool NcursesBackend::TakeInput() {
  for (InputPump::Chunk& chunk : pump_.Take()) {
    if (chunk.hangUp) return false;
    // Bytes held for the rest of a sequence that did not follow within the escape delay
    // were a key of their own when these bytes arrived.
    if (decoder_.waiting() && chunk.arrivedMs - lastByteMs_ >= KeyDecoder::kEscapeDelayMs)
      decoder_.Expire(lastByteMs_ + KeyDecoder::kEscapeDelayMs);
    decoder_.Feed(chunk.bytes, chunk.arrivedMs);
    lastByteMs_ = chunk.arrivedMs;
  }
  return true;
}

void NcursesBackend::LeaveWhileTooSmall(const InputEvent& event) {
  if (!event.isKey()) return;
  const KeyInput& key = event.key;
  const bool ctrlC = key.charCode == kCtrlC;
  const bool altX = options_.AltXLeavesWhenTooSmall && key.charCode == 0 &&
                    key.scanCode == kAltXScan;
  if (!ctrlC && !altX) return;
  RestoreNormally();
  std::exit(ctrlC ? kExitCtrlC : 0);
}

std::optional<InputEvent> NcursesBackend::WaitInput(int timeoutMs) {
  Flush();
  const int64_t start = NowMs();
  for (;;) {
    if (auto e = decoder_.Next()) {
      if (!small_) return e;
      // Nothing is shown to act on: the input is dropped, but the program can be left.
      LeaveWhileTooSmall(*e);
      continue;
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
    struct pollfd fds[2] = {{pump_.notifyFd(), POLLIN, 0}, {gResizePipe[0], POLLIN, 0}};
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
    if (fds[0].revents & POLLIN) {
      if (!TakeInput()) {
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
  pump_.Stop();  // the child reads the terminal now
  RestoreNormally();
}

void NcursesBackend::Resume() {
  if (!term_ || !suspended_) return;
  suspended_ = false;
  pump_.Start(STDIN_FILENO);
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
