#pragma once
// TApplication: the program class that applications derive from. It adds handing the
// terminal to a child program and taking it back.
#include "vision/program.h"

namespace wex {

class TApplication : public TProgram {
 public:
  TApplication(VideoBuffer& screen, Keyboard& keyboard);

  // Gives the terminal to the system (for a child program) and takes it back; Resume
  // redraws the whole screen from the views.
  virtual void Suspend();
  virtual void Resume();
};

}  // namespace wex
