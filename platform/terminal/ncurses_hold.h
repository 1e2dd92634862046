#pragma once
// The terminal as the ncurses backend holds it, kept where the signal handlers can reach it:
// the modes found at the start, the bytes that give the terminal back and take it again, the
// pipe on which SIGWINCH (and SIGCONT after SIGTSTP) ask for a redraw, and the handlers
// themselves. Everything a handler touches is plain data written before the handlers can
// run, and the handlers use async-signal-safe calls alone (write, tcsetattr, sigaction).
//
// Used by the ncurses backend's files only; one backend holds the terminal at a time.
namespace wex::ncurses_hold {

// xterm mouse reporting: presses and releases, motion while a button is held, SGR form.
inline constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Writes bytes straight to the terminal, after what stdio holds.
void WriteRaw(const char* s);

// The terminal's modes before the program changes anything.
void SaveStartModes();

// The redraw pipe: opened before the handlers go in, closed when the backend goes.
bool OpenRedrawPipe();
void CloseRedrawPipe();
// The end to poll for redraw requests, and emptying it once they are taken.
int RedrawFd();
void DrainRedrawPipe();
// True once after SIGCONT took the terminal again: the whole screen is to be drawn at the
// next flush, whether or not a key is read before.
bool TakeRedrawAfterStop();

// SIGWINCH and SIGTSTP, and the restore of the ending signals; they go in before ncurses
// starts, so that ncurses leaves SIGWINCH alone.
void InstallHandlers();
void RemoveHandlers();

// The terminal is in program mode from now on (ncurses has started, or the backend takes it
// back from a child): an ending signal restores the modes saved at the start.
void MarkHeld();
// Once the program's modes are set: records the bytes that give the terminal back (mouse
// off, normal attributes and cursor, the normal screen) and those that take it again after
// SIGTSTP (the program's modes, the alternate screen, mouse reporting when `mouse`, each
// cursor shape). The restore also runs at the program's exit and through RestoreTerminal.
void RecordHoldBytes(bool mouse);
// The cursor shape the program last set (0 hidden, 1 normal, 2 block), for SIGCONT.
void SetCursorShape(int shape);
// Gives the terminal back through ncurses (mouse reporting off, endwin); nothing when it is
// not held.
void RestoreNormally();

}  // namespace wex::ncurses_hold
