// Setting up the terminal, giving it to a child program and taking it back, and giving it
// back for good.
#include "platform/terminal/ncurses_backend.h"

#include <langinfo.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include "platform/terminal/ncurses_hold.h"
#include "platform/terminal/terminal_restore.h"

namespace wex {

namespace {

NcursesBackend* gActive = nullptr;

// The character type of the environment, so that ncurses speaks the terminal's character
// set; true when that is UTF-8. Only LC_CTYPE changes: numbers keep the C locale.
bool UseLocaleCharacters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

bool HasCapability(const char* name) {
  const char* s = ::tigetstr(const_cast<char*>(name));
  return s && s != reinterpret_cast<char*>(-1);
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
  ncurses_hold::SaveStartModes();
  utf8_ = UseLocaleCharacters();
  if (!ncurses_hold::OpenRedrawPipe()) {
    error_ = std::string("cannot watch the terminal's size: ") + std::strerror(errno);
    return;
  }
  if (!pump_.Start(STDIN_FILENO)) {
    ncurses_hold::CloseRedrawPipe();
    error_ = std::string("cannot read the terminal: ") + std::strerror(errno);
    return;
  }
  ncurses_hold::InstallHandlers();
  SCREEN* s = ::newterm(nullptr, stdout, stdin);
  const auto giveUp = [&](const char* why) {
    pump_.Stop();
    ncurses_hold::RemoveHandlers();
    ncurses_hold::CloseRedrawPipe();
    error_ = std::string("the terminal type \"") + term + "\" " + why;
  };
  if (!s) {
    giveUp("is not known");
    return;
  }
  if (!HasCapability("cup")) {
    ::endwin();
    ::delscreen(s);
    giveUp("cannot place the cursor");
    return;
  }
  term_ = s;
  gActive = this;
  ncurses_hold::MarkHeld();
  ::raw();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, FALSE);
  ::leaveok(stdscr, FALSE);
  ::scrollok(stdscr, FALSE);
  ::typeahead(-1);  // draw every flush in full, even while keys are waiting
  SetUpColours();
  mouse_ = HasCapability("kmous");
  ncurses_hold::RecordHoldBytes(mouse_);
  if (mouse_) ncurses_hold::WriteRaw(ncurses_hold::kMouseOn);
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
  ncurses_hold::RestoreNormally();
  SetTerminalRestore(nullptr);
  ncurses_hold::RemoveHandlers();
  ::delscreen(static_cast<SCREEN*>(term_));
  term_ = nullptr;
  ncurses_hold::CloseRedrawPipe();
  gActive = nullptr;
}

void NcursesBackend::Bell() {
  if (!term_ || suspended_) return;
  ::beep();
}

void NcursesBackend::Suspend() {
  if (!term_ || suspended_) return;
  suspended_ = true;
  pump_.Stop();  // the child reads the terminal now
  ncurses_hold::RestoreNormally();
}

void NcursesBackend::Resume() {
  if (!term_ || !suspended_) return;
  suspended_ = false;
  pump_.Start(STDIN_FILENO);
  ncurses_hold::MarkHeld();
  ::refresh();  // back to program mode, as ncurses does after endwin
  if (mouse_) ncurses_hold::WriteRaw(ncurses_hold::kMouseOn);
  HandleResize();
  Flush();
}

}  // namespace wex
