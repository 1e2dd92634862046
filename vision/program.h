#pragma once
// TProgram: the root group of an application on the rows of the screen the terminal shows:
// on 80 x 25 the menu bar (row 0), the desktop (rows 1 to 23) and the status line (row 24);
// on a terminal of 24 rows the desktop is one row shorter and the status line is row 23.
// When the terminal changes between the two, the program takes the new size at its next
// event fetch (its views follow by their grow modes) and draws the whole screen again. It
// is also the event source and runs the main loop. A derived class calls Init() in its
// constructor, so that its overrides of InitDeskTop, InitMenuBar and InitStatusLine build
// the three views.
//
// The event fetch (GetEvent): a pending PutEvent first; else one idle pass (Idle() and an
// evNothing event, so HandleEvent runs on idle passes too) after every event taken from the
// keyboard; else the next keyboard or mouse input, waiting for it. Key-down events, and
// left-button presses on the status line, go to the status line first, which turns its hot
// keys into commands. With LeftButtonOnly, the mouse events pass TLeftButtonFilter first.
// Before waiting, the hardware cursor is placed from the focused view.
// While a mouse button is held and nothing else arrives, evMouseAuto events repeat at the
// last mouse position: the first after kAutoDelayMs, then every kAutoRepeatMs, on the
// terminal's clock.
#include <cstdint>

#include "platform/input/keyboard.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/backend.h"
#include "vision/group.h"
#include "vision/left_button_filter.h"

namespace wex {

class TDeskTop;
class TDialog;
class TMenuView;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
 public:
  // The screen and the keyboard (and through it the terminal backend) of the program. The
  // palette mode follows Backend::HasColours(): colour, else monochrome.
  TProgram(VideoBuffer& screen, Keyboard& keyboard);
  ~TProgram() override;

  // Builds and inserts the desktop, the status line and the menu bar.
  void Init();
  // The main loop, until cmQuit.
  virtual void Run();

  void GetEvent(TEvent& event) override;
  void PutEvent(TEvent& event) override;
  // The inherited handling (menu bar, desktop, status line), Alt+1..9 selecting a window by
  // number, and cmQuit ending the main loop.
  void HandleEvent(TEvent& event) override;
  // A window run modally by the program (the help window) deselects the desktop, whose
  // window then shows passive; a menu box does not.
  bool ModalDeselectsCurrent(const TView* modal) const override;
  // The 71-entry application palette of the current mode.
  TPalette GetPalette() const override;
  // Updates the status line for the current help context and broadcasts
  // cmCommandSetChanged when commands were enabled or disabled.
  virtual void Idle();
  virtual void InitDeskTop();     // sets DeskTop: the rows between the first and the last
  virtual void InitMenuBar();     // sets MenuBar: row 0 (an empty menu bar)
  virtual void InitStatusLine();  // sets StatusLine: the last row, "~Alt-X~ Exit" and the standard keys
  virtual void OutOfMemory() {}
  // p, or nullptr (destroying p) when p is not Valid(cmValid).
  TView* ValidView(TView* p);
  // Inserts a window into the desktop.
  TWindow* InsertWindow(TWindow* p);
  // Runs a dialog modally on the desktop with SetData/GetData of data (if not nullptr),
  // destroys it and returns the end command.
  uint16_t ExecuteDialog(TDialog* p, void* data);
  // Redraws the whole screen from the views (after the screen was written or replaced).
  void RedrawScreen();
  // Changes the palette mode (apColor, apBlackWhite, apMonochrome) and redraws.
  void SetScreenMode(int mode);
  // Places the hardware cursor from the focused view's cursor state.
  void UpdateCursor();
  // Takes the rows the terminal shows as the program's size, if they changed; the views
  // follow and the screen is drawn again.
  void FitToTerminal();

  VideoBuffer& Screen() { return screen_; }
  Keyboard& Keys() { return keyboard_; }
  Backend& Terminal() { return keyboard_.backend(); }

  int AppPalette = apColor;
  TEvent Pending;
  // Right and middle buttons do nothing anywhere: their events never reach a view.
  bool LeftButtonOnly = false;

  static constexpr int kAutoDelayMs = 400;
  static constexpr int kAutoRepeatMs = 50;

 private:
  VideoBuffer& screen_;
  Keyboard& keyboard_;
  bool idled_ = false;
  TLeftButtonFilter leftButton_;
  // The held mouse buttons (0: none), where the mouse was last seen, and when the next
  // evMouseAuto is due.
  void TrackMouse(const TEvent& event);
  uint8_t heldButtons_ = 0;
  TPoint mouseWhere_;
  int64_t autoDueMs_ = 0;
};

// The running program and its three standard views (nullptr when there is none). They are
// set by TProgram and cleared when it is destroyed.
inline TProgram* Application = nullptr;
inline TDeskTop* DeskTop = nullptr;
inline TMenuView* MenuBar = nullptr;
inline TStatusLine* StatusLine = nullptr;

}  // namespace wex
