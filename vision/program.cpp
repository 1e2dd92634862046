/*
 * Feeds the view tree from the keyboard and mouse and is itself the root group, holding desktop,
 * status line and menu bar. GetEvent hands out a pending event first, then one idle pass, then
 * waits for input, which Translate converts and TrackMouse watches so that a held button produces
 * repeats. The constructor sets the globals that views rely on, Init creates and inserts the three
 * standard views as a separate step, and the destructor resets those globals.
 */
#include "vision/program.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/key_codes.h"
#include "vision/menu_bar.h"
#include "vision/status_line.h"
#include "vision/window.h"

namespace wex {

namespace {

// A resize leaves the event empty, so GetEvent has to recognise it by the input's own kind.
void Translate(const InputEvent& in, TEvent& event) {
  event = TEvent{};
  switch (in.kind) {
    case InputKind::Key:
      event.What = evKeyDown;
      event.KeyDown.KeyCode = in.key.code();
      event.KeyDown.CharCode = in.key.charCode;
      event.KeyDown.ScanCode = in.key.scanCode;
      event.KeyDown.ShiftState = in.key.shift;
      return;
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::MouseMove:
    case InputKind::MouseWheel:
      event.What = in.kind == InputKind::MouseDown  ? evMouseDown
                   : in.kind == InputKind::MouseUp  ? evMouseUp
                   : in.kind == InputKind::MouseMove ? evMouseMove
                                                     : evMouseWheel;
      event.Mouse.Where = TPoint{in.mouse.x, in.mouse.y};
      event.Mouse.Buttons = in.mouse.buttons;
      event.Mouse.Double = in.mouse.doubleClick;
      event.Mouse.Wheel = in.mouse.wheel;
      return;
    case InputKind::Resize:
      return;
  }
}

}  // namespace

TProgram::TProgram(VideoBuffer& screen, Keyboard& keyboard)
    : TGroup(TRect(0, 0, VideoBuffer::kColumns, keyboard.backend().ShownRows())),
      screen_(screen),
      keyboard_(keyboard) {
  Application = this;
  DeskTop = nullptr;
  MenuBar = nullptr;
  StatusLine = nullptr;
  TheTopView = nullptr;
  ResetCommands();
  AppPalette = keyboard_.backend().HasColours() ? apColor : apMonochrome;
  ShadowSize = AppPalette == apMonochrome ? TPoint{0, 0} : TPoint{2, 1};
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  Buffer = &screen_;
}

TProgram::~TProgram() {
  // The subviews go before the globals that point at them; nothing is drawn any more.
  Buffer = nullptr;
  // Works on a copy, because Delete takes each view out of the group while the loop runs.
  std::vector<TView*> views(SubViews().rbegin(), SubViews().rend());
  for (TView* v : views) {
    Delete(v);
    delete v;
  }
  Application = nullptr;
  DeskTop = nullptr;
  MenuBar = nullptr;
  StatusLine = nullptr;
  TheTopView = nullptr;
  ResetCommands();
  ShadowSize = TPoint{2, 1};
}

// The three Init methods only create their view and set its global; inserting happens here, and a
// null one is skipped.
void TProgram::Init() {
  InitDeskTop();
  InitStatusLine();
  InitMenuBar();
  if (DeskTop != nullptr) Insert(DeskTop);
  if (StatusLine != nullptr) Insert(StatusLine);
  if (MenuBar != nullptr) Insert(MenuBar);
}

void TProgram::Run() {
  Execute();
}

void TProgram::GetEvent(TEvent& event) {
  if (Pending.What != evNothing) {
    event = Pending;
    Pending.What = evNothing;
  } else if (!idled_) {
    // One idle pass after every input event: deterministic, whatever the typing speed.
    idled_ = true;
    event = TEvent{};
    Idle();
  } else {
    // A change of size met while a run or a password entry read the keyboard directly.
    FitToTerminal();
    UpdateCursor();
    Backend& terminal = Terminal();
    // With a button held the wait ends when the next repeat is due: due at 1000 with the clock at
    // 940 waits 60 ms, and an overdue repeat waits 0. Otherwise no repeat is due and -1 is passed.
    const int timeout =
        heldButtons_ != 0 ? int(std::max<int64_t>(0, autoDueMs_ - terminal.ClockMs())) : -1;
    const std::optional<InputEvent> in = keyboard_.NextEvent(timeout);
    idled_ = false;
    event = TEvent{};
    if (in) {
      Translate(*in, event);
      // Filtering comes before TrackMouse, so a dropped press never starts repeats.
      if (LeftButtonOnly && !leftButton_.Keep(event)) event.What = evNothing;
      if (in->kind == InputKind::Resize) {
        FitToTerminal();
        RedrawScreen();
      }
      TrackMouse(event);
    } else if (heldButtons_ != 0) {
      event.What = evMouseAuto;
      event.Mouse.Where = mouseWhere_;
      event.Mouse.Buttons = heldButtons_;
      // Counted from now, not from the previous due time, so late repeats do not pile up.
      autoDueMs_ = terminal.ClockMs() + kAutoRepeatMs;
    }
  }
  // This also applies to pending events. The status line gets the event by reference before the
  // caller does, so it can change what GetEvent returns.
  if (StatusLine != nullptr) {
    const bool key = (event.What & evKeyDown) != 0;
    // Only a left-button press is taken here: other buttons reach the program's own event
    // fetch, which may filter them, before the views see them.
    const bool onStatusLine =
        (event.What & evMouseDown) && event.Mouse.Buttons == mbLeftButton &&
        FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == StatusLine;
    if (key || onStatusLine) StatusLine->HandleEvent(event);
  }
}

bool TProgram::ModalDeselectsCurrent(const TView* modal) const {
  return dynamic_cast<const TWindow*>(modal) != nullptr;
}

void TProgram::TrackMouse(const TEvent& event) {
  switch (event.What) {
    case evMouseDown:
      heldButtons_ = event.Mouse.Buttons;
      mouseWhere_ = event.Mouse.Where;
      autoDueMs_ = Terminal().ClockMs() + kAutoDelayMs;
      break;
    // A move leaves autoDueMs_ alone, so dragging does not postpone the next repeat; a move with
    // no buttons ends the repeats.
    case evMouseMove:
      mouseWhere_ = event.Mouse.Where;
      heldButtons_ = event.Mouse.Buttons;
      break;
    case evMouseUp:
      heldButtons_ = 0;
      break;
    default:
      break;
  }
}

// There is a single slot: a second event put before the next GetEvent replaces the first.
void TProgram::PutEvent(TEvent& event) {
  Pending = event;
}

// Alt+1 to Alt+9 are offered to the desktop's windows first, Alt+3 broadcasting the number 3. When
// none answers, the key goes on to the views. cmQuit is checked after the views, so one of them
// can consume it.
void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    const char c = GetAltChar(event.KeyDown.KeyCode);
    if (c >= '1' && c <= '9' &&
        Message(DeskTop, evBroadcast, cmSelectWindowNum,
                reinterpret_cast<void*>(intptr_t(c - '0'))) != nullptr)
      ClearEvent(event);
  }
  TGroup::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

TPalette TProgram::GetPalette() const {
  return ApplicationPalette(AppPalette);
}

void TProgram::Idle() {
  if (StatusLine != nullptr) StatusLine->Update();
  if (CommandSetChanged) {
    // Cleared before the broadcast, so a command change made by a receiver is kept for the next
    // idle pass.
    CommandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

// Leaves the first row to the menu bar and the last to the status line: of 25 rows, the desktop
// gets 1 to 23.
void TProgram::InitDeskTop() {
  TRect r = GetExtent();
  r.A.Y += 1;
  r.B.Y -= 1;
  DeskTop = new TDeskTop(r);
}

void TProgram::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  MenuBar = new TMenuBar(r, TMenu{});
}

void TProgram::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  std::vector<TStatusItem> items{TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}};
  for (const TStatusItem& item : StdStatusKeys()) items.push_back(item);
  StatusLine = new TStatusLine(r, {TStatusDef{0, 0xFFFF, items}});
}

// A view that fails its check is deleted here, so the caller must go on with the returned pointer,
// not with p.
TView* TProgram::ValidView(TView* p) {
  if (p == nullptr) return nullptr;
  if (!p->Valid(cmValid)) {
    delete p;
    return nullptr;
  }
  return p;
}

// Takes over p: on success the desktop holds it, and on nullptr it has been deleted.
TWindow* TProgram::InsertWindow(TWindow* p) {
  if (ValidView(p) == nullptr) return nullptr;
  if (DeskTop == nullptr || !DeskTop->Valid(cmReleasedFocus)) {
    delete p;
    return nullptr;
  }
  DeskTop->Insert(p);
  return p;
}

uint16_t TProgram::ExecuteDialog(TDialog* p, void* data) {
  if (ValidView(p) == nullptr || DeskTop == nullptr) return cmCancel;
  if (data != nullptr) p->SetData(data);
  const uint16_t result = DeskTop->ExecView(p);
  // Read back before the dialog is deleted; after cmCancel the caller's data stays as it was.
  if (result != cmCancel && data != nullptr) p->GetData(data);
  delete p;
  return result;
}

void TProgram::RedrawScreen() {
  Redraw();
  UpdateCursor();
}

void TProgram::SetScreenMode(int mode) {
  AppPalette = mode;
  ShadowSize = mode == apMonochrome ? TPoint{0, 0} : TPoint{2, 1};
  RedrawScreen();
}

// Only the height follows the terminal. An unchanged height returns at once, which is why GetEvent
// redraws by itself after a resize.
void TProgram::FitToTerminal() {
  const int rows = Terminal().ShownRows();
  if (rows == Size.Y) return;
  ChangeBounds(TRect(0, 0, Size.X, rows));
  UpdateCursor();
}

// Follows the chain of focused current views down to the innermost one, which sets the cursor;
// with none focused, the program itself does.
void TProgram::UpdateCursor() {
  TView* v = this;
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (g->Current == nullptr || !(g->Current->State & sfFocused)) break;
    v = g->Current;
  }
  v->ResetCursor();
}

}  // namespace wex
