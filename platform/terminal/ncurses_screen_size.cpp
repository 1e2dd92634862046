// The terminal's size: read at the start and after every change, what is too small, and
// which rows of the screen buffer a terminal of 24 rows shows.
#include "platform/terminal/ncurses_backend.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include "platform/terminal/ncurses_hold.h"

namespace wex {

void NcursesBackend::ReadSize() {
  rows_ = ::getmaxy(stdscr);
  cols_ = ::getmaxx(stdscr);
  small_ = cols_ < VideoBuffer::kColumns || rows_ < kFewestShownRows;
}

void NcursesBackend::HandleResize() {
  ncurses_hold::DrainRedrawPipe();
  struct winsize ws;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    ::resizeterm(ws.ws_row, ws.ws_col);
  ReadSize();
  ::erase();
  ::clearok(curscr, TRUE);
  shownValid_ = false;
  cursorValid_ = false;
}

int NcursesBackend::ShownRows() const {
  return std::clamp(rows_, int(kFewestShownRows), int(VideoBuffer::kRows));
}

// The rows from the top down, unless the cursor stands below them: then they end with the
// cursor's row, so that the line the program waits on is always in sight.
int NcursesBackend::FirstShownRow() const {
  const int hidden = VideoBuffer::kRows - ShownRows();
  return std::clamp(screen_.cursor().y - ShownRows() + 1, 0, hidden);
}

}  // namespace wex
