/*
 * Refuses to start an edition whose co-processor is missing, and leaves a plain, empty screen at
 * the end.
 */
#include "lite/lite_entry.h"

#include "lite/lite_colours.h"

namespace wex {

int LiteStartCheck(const Edition& edition, CoprocessorDetector detect, ConsoleWriter& console) {
  if (edition.NeedsCoprocessor && detect() == 0) {
    console.WriteLine("Numeric co-processor required");
    return kLiteExitNoCoprocessor;
  }
  return kLiteExitOk;
}

void ShowEndScreen(Crt& crt) {
  crt.TextBackground(lite_colours::kBlack);
  crt.TextColor(lite_colours::kLightGrey);
  crt.ClrScr();
  // No key is read afterwards to show the cleared screen.
  crt.Flush();
}

}  // namespace wex
