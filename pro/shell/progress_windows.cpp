/*
 * Gives the encode, decode, erase and key windows one layout: a caption on row 2 and a hint on row
 * 4. Putting them on the desktop is left to the caller.
 */
#include "pro/shell/progress_windows.h"

#include "vision/controls/static_text.h"
#include "vision/dialog.h"

namespace wex {

namespace {

TDialog* ProgressWindow(const TRect& bounds, const char* title, const char* caption,
                        const char* abortHint) {
  auto* window = new TDialog(bounds, title);
  // A run writes its bar on this row by fixed screen position, so moving the window or the caption
  // means changing the bar's position too.
  window->Insert(new TStaticText(TRect(3, 2, 30, 3), caption));
  window->Insert(new TStaticText(TRect(7, 4, 35, 5), abortHint));
  return window;
}

}  // namespace

TDialog* BuildEncodingWindow() {
  return ProgressWindow(TRect(19, 10, 57, 17), "  Encoding  ", "Encoding...",
                        "==  <ESC> = Abort  ==");
}

TDialog* BuildDecodingWindow() {
  return ProgressWindow(TRect(19, 10, 59, 17), "  Decoding  ", "Decoding...",
                        "==  <ESC> = Abort  ==");
}

TDialog* BuildErasingWindow() {
  return ProgressWindow(TRect(19, 10, 57, 17), "  Erasing  ", " Erasing...",
                        " ==  <ESC> for abort  ==");
}

TDialog* BuildKeyWindow() {
  return ProgressWindow(TRect(19, 10, 57, 17), "  Key  ", "Deriving the key...",
                        "==  please wait  ==");
}

}  // namespace wex
