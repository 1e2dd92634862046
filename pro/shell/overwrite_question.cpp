/*
 * Shortens a long name to its tail, centres it in a new dialog and returns that dialog to the
 * caller, which has to run and release it.
 */
#include "pro/shell/overwrite_question.h"

#include "vision/controls/button.h"
#include "vision/controls/static_text.h"
#include "vision/dialog.h"

namespace wex {

namespace {
// With the three dots this makes 67, so a shortened name is as wide as the longest one shown
// whole.
constexpr std::size_t kShownTail = 64;
}  // namespace

std::string ShownOverwriteName(const std::string& name) {
  if (name.size() <= kOverwriteNameLength) return name;
  return "..." + name.substr(name.size() - kShownTail);
}

TDialog* BuildOverwriteWindow(const std::string& name) {
  const std::string shown = ShownOverwriteName(name);
  // The name is centred on column 34: 10 characters give 5 and the columns from 29 up to 40, one
  // cell to spare; 11 fit exactly.
  const int half = int(shown.size()) / 2;
  auto* window = new TDialog(TRect(5, 8, 73, 17), "  Warning  ");
  window->Insert(
      new TStaticText(TRect(7, 1, 60, 2), "You choosed a file name which is already in use :"));
  window->Insert(new TStaticText(TRect(34 - half, 2, 35 + half, 3), shown));
  window->Insert(new TStaticText(TRect(14, 4, 60, 5), "Do you want to overwrite the file ?"));
  // The Tab order follows the order of insertion; the focus then goes to the button that
  // keeps the file.
  auto* keep = new TButton(TRect(37, 6, 58, 8), "No, ~a~bort", cmCancel, bfDefault);
  window->Insert(keep);
  window->Insert(new TButton(TRect(8, 6, 31, 8), "Yes, ~o~verwrite", cmOK, bfNormal));
  keep->Select();
  return window;
}

}  // namespace wex
