// Drawing the screen buffer on the terminal: the colours, the cells that changed, the
// cursor, the message of a terminal that is too small, and the screen a child program
// starts on.

// The project's headers come first: term.h defines names such as "buttons" as macros.
#include "platform/terminal/ncurses_backend.h"
#include "platform/terminal/ncurses_hold.h"
#include "platform/text/cp437.h"

#include <string>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace wex {

namespace {

// The PC's colour numbers (blue 1, green 2, cyan 3, red 4, magenta 5, brown 6, grey 7) in
// curses' order (red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7).
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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
  // On the row below the request, however many rows a narrow terminal wrapped it into.
  ::mvaddstr(::getcury(stdscr) + 1, 0, LeaveKeysText());
  ::curs_set(0);
  ::refresh();
}

void NcursesBackend::Flush() {
  if (!term_ || suspended_) return;
  if (ncurses_hold::TakeRedrawAfterStop()) {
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
  const int first = FirstShownRow();
  if (first != firstShownRow_) {
    firstShownRow_ = first;
    shownValid_ = false;  // every row of the terminal shows another row of the buffer now
  }
  const int shownRows = ShownRows();
  for (int row = 0; row < shownRows; ++row)
    for (int x = 0; x < VideoBuffer::kColumns; ++x) {
      const int y = first + row;
      const Cell c = screen_.at(x, y);
      Cell& shown = shown_[std::size_t(y * VideoBuffer::kColumns + x)];
      if (shownValid_ && shown == c) continue;
      DrawCell(x, row, c);
      shown = c;
    }
  shownValid_ = true;
  const Cursor& cur = screen_.cursor();
  if (!cursorValid_ || cur.visible != shownCursor_.visible || cur.block != shownCursor_.block) {
    const int shape = cur.visible ? (cur.block ? 2 : 1) : 0;
    ::curs_set(shape);
    ncurses_hold::SetCursorShape(shape);
  }
  if (VideoBuffer::Contains(cur.x, cur.y) && cur.y >= first && cur.y < first + shownRows)
    ::move(cur.y - first, cur.x);
  shownCursor_ = cur;
  cursorValid_ = true;
  ::refresh();
}

// --- Handing the terminal to a child on the program's screen --------------------------
//
// Suspend leaves the alternate screen, so a child would start on whatever the terminal
// showed before the program (its start banner, an earlier child's output). Here the
// program's screen is drawn in full, the terminal leaves program mode and goes back to
// the alternate screen at once, which is cleared in the colours of the top left cell:
// the child starts on a screen of that colour, and the attributes stay set for its output.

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
  const int rows = ShownRows();
  Suspend();
  // The blanks are written as well as cleared: a terminal that clears in its default
  // colours (no back colour erase) shows the colour too. The last cell stays as cleared,
  // so that nothing scrolls.
  std::string bytes = Capability("smcup") + colours + Capability("clear");
  const std::string row(std::size_t(VideoBuffer::kColumns), ' ');
  for (int y = 0; y < rows; ++y) {
    bytes += Parameterised2("cup", y, 0);
    bytes += y + 1 < rows ? row : row.substr(1);
  }
  bytes += Parameterised2("cup", 0, 0) + Capability("cnorm");
  ncurses_hold::WriteRaw(bytes.c_str());
}

}  // namespace wex
