// visiondemo: the windowing library on the real terminal, for trying it out and for the
// end-to-end tests. Alt+X ends it.
#include <cstdio>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/os/program_start.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/terminal_factory.h"
#include "vision/demo/demo_app.h"

int main() {
  wex::StartProgram();
  wex::VideoBuffer screen;
  std::string error;
  auto backend = wex::MakeTerminalBackend(screen, error);
  if (!backend) {
    std::fprintf(stderr, "visiondemo: %s\n", error.c_str());
    return 2;
  }
  wex::Keyboard keyboard(*backend);
  {
    wex::demo::TDemoApp app(screen, keyboard);
    app.Run();
  }
  return 0;
}
