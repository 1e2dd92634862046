/*
 * Carries out what a run asks for by forwarding to the application, the windowing library and the
 * direct text screen, so that the run needs to know none of them. The progress windows are held by
 * the application and are just put on and taken off the desktop here. Bar cells and key reads go
 * through the same DirectScreen, past the event loop.
 */
#include "pro/shell/run_host.h"

#include <string>

#include "engine/runs/io_failure.h"
#include "pro/shell/distinct_files.h"
#include "pro/shell/encoder_app.h"
#include "pro/shell/fatal_exit.h"
#include "pro/shell/open_error.h"
#include "vision/controls/message_box.h"
#include "vision/desktop.h"
#include "vision/dialog.h"

namespace wex {

namespace {

TDialog* WindowOf(TEncoderApp& app, ProgressWindow window) {
  switch (window) {
    case ProgressWindow::kEncoding:
      return app.EncodingWindow;
    case ProgressWindow::kDecoding:
      return app.DecodingWindow;
    case ProgressWindow::kErasing:
      return app.ErasingWindow;
    case ProgressWindow::kKeyDerivation:
      return app.KeyWindow;
  }
  // Reached just for a value outside the enumerators above. A new enumerator needs its own case,
  // since the callers hand the result straight to the desktop.
  return nullptr;
}

}  // namespace

uint16_t EncoderRunShell::ConfirmOverwrite(const std::string& name) {
  return app_.ConfirmOverwrite(name);
}

int EncoderRunShell::CheckDistinctFiles(const std::string& source, const std::string& destination) {
  // The qualifier reaches the free function; without it the name would find this method again and
  // the call would recurse without end.
  return wex::CheckDistinctFiles(source, destination);
}

void EncoderRunShell::ReportOpenError(const std::string& name, int error) {
  wex::ReportOpenError(name, error);
}

// The options are passed on unconverted, so these names must have equal values on both sides.
static_assert(RunShell::mfFocusNo == wex::mfFocusNo && RunShell::mfYesButton == wex::mfYesButton &&
                  RunShell::mfNoButton == wex::mfNoButton,
              "the runs' box options are the windowing library's");

uint16_t EncoderRunShell::MessageBox(const std::string& text, uint16_t options) {
  return wex::MessageBox(text, options);
}

uint16_t EncoderRunShell::MessageBoxRect(const RunRect& bounds, const std::string& text,
                                         uint16_t options) {
  return wex::MessageBoxRect(TRect(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom), text,
                             options);
}

void EncoderRunShell::InsertProgressWindow(ProgressWindow window) {
  DeskTop->Insert(WindowOf(app_, window));
  // The key's derivation looks at no key until it is done: the window is shown now.
  if (window == ProgressWindow::kKeyDerivation) app_.DirectScreen.Flush();
}

void EncoderRunShell::DeleteProgressWindow(ProgressWindow window) {
  DeskTop->Delete(WindowOf(app_, window));
}

namespace {
constexpr uint8_t kFullBlock = 0xDB;  // █
}  // namespace

void EncoderRunShell::PutBarCells(int column, int row, int count) {
  // A negative count converted to size_t would ask for an enormous string.
  if (count <= 0) return;
  static_assert(kBarAttribute == kDirectWriteAttr,
                "the bar is drawn in the direct writes' colours");
  // Without colours white on blue would differ from the window's grey only by brightness:
  // the cells are full blocks there.
  const char cell = app_.Terminal().HasColours() ? ' ' : char(kFullBlock);
  app_.DirectScreen.GotoXY(column, row);
  app_.DirectScreen.Write(std::string(std::size_t(count), cell));
  // Shown at once, since the run draws its bar without returning to the event loop.
  app_.DirectScreen.Flush();
}

bool EncoderRunShell::KeyPressed() {
  return app_.DirectScreen.KeyPressed();
}

uint8_t EncoderRunShell::ReadKey() {
  return app_.DirectScreen.ReadKey();
}

// Overwrites the characters in place. The string keeps its length, so the entry then reads as that
// many spaces.
void EncoderRunShell::BlankPasswordEntry() {
  std::string& entry = app_.Entries.Second;
  for (char& c : entry) c = ' ';
}

void EncoderRunShell::FatalIoError(const IoFailure& failure) {
  // Does not return, which this method's own promise not to return relies on.
  EndAfterIoFailure(failure.ExitCode, failure.Message);
}

}  // namespace wex
