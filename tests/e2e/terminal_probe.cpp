// A small program of the platform layer for the end-to-end tests of the real terminal: it
// draws a double-line box, the sixteen colours and a blinking word, shows each key as its
// DOS character and scan code and each mouse event with its cell, and acts on a few keys:
//   q  ends normally (exit code 0)        x  ends through exit(3)
//   e  runtime error exit 101             b  rings the bell
//   v  runs ./viewer.sh with the argument "probe-file" (the terminal handed over and back)
//   l  line input on row 20                p  masked line input on row 20
//   r  the cursor waits on row 25 instead of row 14, or back
// Rows 22 to 25 hold all 256 characters of code page 437. Its process id goes to the file
// probe.pid in the current directory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/os/process.h"
#include "platform/os/program_start.h"
#include "platform/screen/crt.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/runtime_exit.h"
#include "platform/terminal/terminal_factory.h"

namespace {

using namespace wex;

void DrawStatic(Crt& crt) {
  crt.TextBackground(1);
  crt.TextColor(14);
  crt.ClrScr();
  crt.GotoXY(1, 1);
  crt.WriteLn("\xC9" + std::string(38, '\xCD') + "\xBB");
  crt.WriteLn("\xBA Terminal probe                       \xBA");
  crt.WriteLn("\xC8" + std::string(38, '\xCD') + "\xBC");
  // Row 5: the sixteen foreground colours on black, three cells each ("C0 ", "C1 " …).
  crt.GotoXY(1, 5);
  crt.TextBackground(0);
  for (int c = 0; c < 16; ++c) {
    crt.TextColor(c);
    const std::string label = "C" + std::to_string(c);
    crt.Write(label + std::string(4 - label.size(), ' '));
  }
  // Row 6: the eight backgrounds under white text.
  crt.GotoXY(1, 6);
  for (int b = 0; b < 8; ++b) {
    crt.TextBackground(b);
    crt.TextColor(15);
    crt.Write("B" + std::to_string(b) + "  ");
  }
  crt.GotoXY(1, 7);
  crt.TextBackground(1);
  crt.TextColor(14 + 128);
  crt.Write("BLINK");
  crt.TextColor(15);
  crt.Write(
      " shades \xB0\xB1\xB2\xDB arrows \x18\x19\x1A\x1B guillemets \xAF\xAE accents \x82\x81\xE1");
  crt.GotoXY(1, 9);
  crt.TextColor(7);
  crt.Write("q quit, x exit(3), e error, b bell, v viewer, l line, p password, r row 14/25");
  // Rows 22 to 25: all 256 characters, 64 a row, written straight into the buffer.
  for (int c = 0; c < 256; ++c) crt.screen().at(c % 64, 21 + c / 64) = Cell{uint8_t(c), 0x1F};
}

std::string Describe(const InputEvent& e) {
  char text[80];
  switch (e.kind) {
    case InputKind::Key:
      std::snprintf(text, sizeof text, "%d/%d", e.key.charCode, e.key.scanCode);
      break;
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::MouseMove:
      std::snprintf(text, sizeof text, "%s %d,%d b%d%s",
                    e.kind == InputKind::MouseDown ? "down"
                    : e.kind == InputKind::MouseUp ? "up"
                                                   : "move",
                    e.mouse.x, e.mouse.y, e.mouse.buttons, e.mouse.doubleClick ? " double" : "");
      break;
    case InputKind::MouseWheel:
      std::snprintf(text, sizeof text, "wheel %d,%d %+d", e.mouse.x, e.mouse.y, e.mouse.wheel);
      break;
    case InputKind::Resize:
      std::snprintf(text, sizeof text, "resize");
      break;
  }
  return text;
}

void ShowLine(Crt& crt, int row, const std::string& text) {
  crt.TextBackground(1);
  crt.TextColor(15);
  crt.GotoXY(1, row);
  crt.ClrEol();
  crt.Write(text.substr(0, 79));
}

}  // namespace

int main() {
  StartProgram();
  VideoBuffer screen;
  std::string error;
  auto backend = MakeTerminalBackend(screen, error);
  if (!backend) {
    std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
    return 2;
  }
  if (FILE* f = std::fopen("probe.pid", "w")) {
    std::fprintf(f, "%d\n", int(getpid()));
    std::fclose(f);
  }
  Keyboard keyboard(*backend);
  Crt crt(screen, keyboard, *backend);
  DrawStatic(crt);
  std::deque<std::string> keys;
  int count = 0;
  int waitRow = 14;  // where the cursor waits for the next event
  for (;;) {
    ShowLine(
        crt, 11, "Keys:" + [&] {
          std::string s;
          for (const std::string& k : keys) s += " " + k;
          return s;
        }());
    ShowLine(crt, 12, "Count: " + std::to_string(count));
    crt.GotoXY(1, waitRow);
    const auto event = keyboard.NextEvent(-1);
    if (!event) continue;
    ++count;
    if (!event->isKey()) {
      ShowLine(crt, 13, "Event: " + Describe(*event));
      continue;
    }
    keys.push_back(Describe(*event));
    if (keys.size() > 10) keys.pop_front();
    switch (event->key.charCode) {
      case 'q':
        return 0;
      case 'x':
        std::exit(3);
      case 'e':
        RuntimeErrorExit(101, "terminal_probe: runtime error 101 (as asked)");
      case 'b':
        crt.Write("\a");
        break;
      case 'r':
        waitRow = waitRow == 14 ? 25 : 14;
        break;
      case 'v': {
        const VideoBuffer saved = screen;
        backend->Suspend();
        const ProgramResult r = RunProgram("./viewer.sh", "probe-file");
        backend->Resume();
        screen = saved;
        ShowLine(crt, 15,
                 "Viewer: error " + std::to_string(r.error) + ", status " +
                     std::to_string(r.exitStatus));
        break;
      }
      case 'l':
      case 'p': {
        const bool masked = event->key.charCode == 'p';
        ShowLine(crt, 20, masked ? "Password: " : "Line: ");
        crt.GotoXY(masked ? 11 : 7, 20);
        const std::string typed = masked ? crt.ReadPassword() : crt.ReadLine();
        ShowLine(crt, 21, "Typed: [" + typed + "]");
        break;
      }
      default:
        break;
    }
  }
}
