/*
 * Builds the box and hands it to the caller, who owns it. TEncoderApp keeps it for every cmAbout
 * and deletes it at the end.
 */
#include "pro/shell/about_box.h"

#include "vision/controls/button.h"
#include "vision/controls/static_text.h"
#include "vision/dialog.h"

namespace wex {

TDialog* BuildAboutBox() {
  // The corners give 38 by 11 cells.
  auto* window = new TDialog(TRect(18, 6, 56, 17), "Encoding software");
  // The guillemets are code page 437 characters 175 and 174.
  window->Insert(new TStaticText(TRect(8, 3, 37, 4), " \xAF Wexil!  v2.0 pro \xAE"));
  window->Insert(new TStaticText(TRect(5, 5, 37, 6), "Linux port by the Wexil! team"));
  window->Insert(new TButton(TRect(14, 8, 24, 10), "~O~k", cmOK, bfDefault));
  return window;
}

}  // namespace wex
