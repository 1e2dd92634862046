/*
 * Looks up topics by context, lays each out at several widths, then opens one context in a help
 * window and drives it with keys. The window lives in an application shared by the whole process,
 * and its screen is compared with a copy taken before the window opened. Whatever a window left on
 * that screen would be carried into the next input.
 */
#include "fuzz/checks/help_file_check.h"

#include <memory>

#include "fuzz/checks/fuzz_input.h"
#include "platform/input/keyboard.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/scripted_backend.h"
#include "vision/application.h"
#include "vision/desktop.h"
#include "vision/event.h"
#include "vision/help/help_file.h"
#include "vision/help/help_wrap.h"
#include "vision/help_view/help_viewer.h"
#include "vision/help_view/help_window.h"
#include "vision/key_codes.h"

namespace wex::fuzz {
namespace {

constexpr int kLayoutWidths[] = {0, 1, 2, 7, 46, 78, 300};
// Window sizes: its own and the smallest it allows.
constexpr TPoint kWindowSizes[] = {{THelpWindow::kWidth, THelpWindow::kHeight}, {1, 1}};
constexpr uint16_t kViewerKeys[] = {kbTab, kbShiftTab, kbEnter, kbEnd, kbTab};

// One application on a scripted terminal for the whole fuzzing process.
struct Rig {
  // The first redraw paints the whole screen, so the copy taken before a window opens already
  // holds the finished desktop.
  Rig() {
    Application = nullptr;
    app = std::make_unique<App>(screen, keyboard);
    app->RedrawScreen();
  }
  struct App : TApplication {
    App(VideoBuffer& s, Keyboard& k) : TApplication(s, k) { Init(); }
  };
  // The order of these members matters: the backend refers to the screen, the keyboard to the
  // backend and the application to screen and keyboard. Being declared last, the application is
  // also destroyed first.
  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  std::unique_ptr<App> app;
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

void CheckLayout(const THelpTopic& topic, int width, std::vector<std::string>& v) {
  const THelpLayout layout = LayoutHelpTopic(topic, width);
  if (layout.Refs.size() != topic.CrossRefs.size())
    v.push_back("a layout lost or added cross references");
  for (const TCrossRefPlace& place : layout.Refs) {
    if (place.Line < 0 || place.Line > int(layout.Lines.size()))
      v.push_back("a cross reference placed on a line that does not exist");
    else if (place.Line > 0 && place.Column < 0)
      v.push_back("a cross reference placed left of its line");
  }
}

// The cells outside `bounds` (screen coordinates) that differ between two screens.
bool ChangedOutside(const VideoBuffer& a, const VideoBuffer& b, const TRect& bounds) {
  for (int y = 0; y < VideoBuffer::kRows; ++y)
    for (int x = 0; x < VideoBuffer::kColumns; ++x)
      if (!bounds.Contains(TPoint{x, y}) && !(a.at(x, y) == b.at(x, y))) return true;
  return false;
}

void ShowInWindow(const std::string& bytes, uint16_t context, std::vector<std::string>& v) {
  Rig& rig = TheRig();
  // A copy, not a reference, as the window draws into the rig's screen from here on.
  const VideoBuffer before = rig.screen;
  auto* window = new THelpWindow(std::make_unique<THelpFile>(bytes), context);
  DeskTop->Insert(window);
  for (const TPoint size : kWindowSizes) {
    TRect bounds(0, 0, size.X, size.Y);
    window->Locate(bounds);
    for (const uint16_t key : kViewerKeys) {
      TEvent event;
      event.What = evKeyDown;
      event.KeyDown.KeyCode = key;
      // The low byte of a key code is the character and the high byte the scan code: 0x1C0D splits
      // into 0x0D and 0x1C.
      event.KeyDown.CharCode = uint8_t(key & 0xFF);
      event.KeyDown.ScanCode = uint8_t(key >> 8);
      window->HandleEvent(event);
    }
    window->DrawView();
    // Read back from the window instead of reusing the size asked for, since the window may settle
    // on a larger one than 1 x 1.
    TRect onScreen = window->GetBounds();
    onScreen.Move(0, 1);  // the desktop starts on the screen's second row
    // The shadow falls to the right and below, so only the lower right corner moves outwards.
    onScreen.B.X += TView::ShadowSize.X;
    onScreen.B.Y += TView::ShadowSize.Y;
    if (ChangedOutside(before, rig.screen, onScreen))
      v.push_back("the help window drew outside its bounds");
  }
  // Removal has to uncover the desktop again, shadow cells included, before the screen is compared
  // with the copy.
  DeskTop->Remove(window);
  delete window;
  if (!(rig.screen == before)) v.push_back("the help window left cells behind when it closed");
}

}  // namespace

std::vector<std::string> CheckHelpFile(std::span<const uint8_t> input) {
  std::vector<std::string> v;
  const std::string bytes(AsText(input));
  const THelpFile file(bytes);
  // These three fixed contexts come first, so the index's own begin at contexts[3], and a size of
  // 3 means an empty index.
  std::vector<uint16_t> contexts = {0, 1, 0xFFFF};
  for (std::size_t i = 0; i < file.Index().Used(); ++i) contexts.push_back(file.Index().Contexts()[i]);
  for (const uint16_t context : contexts) {
    const THelpTopic topic = file.GetTopic(context);
    for (const int width : kLayoutWidths) CheckLayout(topic, width, v);
  }
  // The window for the first context the index names, or for one it lacks.
  ShowInWindow(bytes, contexts.size() > 3 ? contexts[3] : 0, v);
  return v;
}

}  // namespace wex::fuzz
