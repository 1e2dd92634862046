#pragma once
// TLeftButtonFilter: of the mouse, only what the left button does: its press while no other
// button is held, the moves and repeats while it stays down, and its release; the wheel
// goes through. Everything the right and the middle button do (press, release, drag, the
// repeats while one is held) is dropped, also while the left button is down meanwhile, so
// that no release of another button over a menu item or a button chooses it. A kept event
// names the left button alone.
#include "vision/event.h"

namespace wex {

class TLeftButtonFilter {
 public:
  // False when the event is to be dropped.
  bool Keep(TEvent& event);

 private:
  bool leftDown_ = false;  // a press of the left button went through, its release not yet
};

}  // namespace wex
