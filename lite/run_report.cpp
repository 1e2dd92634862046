/*
 * Shows a failure text and holds it there until a key is read.
 */
#include "lite/run_report.h"

#include "lite/lite_colours.h"

namespace wex {

void ReportRunFailure(Crt& crt, std::string_view text) {
  crt.GotoXY(26, 20);
  crt.TextColor(lite_colours::kLightMagenta);
  crt.Write(text);
  crt.ReadKey();
}

}  // namespace wex
