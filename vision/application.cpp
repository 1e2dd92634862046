/*
 * Forwards suspending and resuming to the terminal, then repaints because a child program may have
 * overwritten the screen.
 */
#include "vision/application.h"

namespace wex {

TApplication::TApplication(VideoBuffer& screen, Keyboard& keyboard) : TProgram(screen, keyboard) {}

void TApplication::Suspend() {
  Terminal().Suspend();
}

void TApplication::Resume() {
  Terminal().Resume();
  RedrawScreen();
}

}  // namespace wex
