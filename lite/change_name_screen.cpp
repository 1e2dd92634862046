/*
 * Runs a single prompt in fixed screen positions; the old name is printed before ReadLine
 * overwrites the caller's string, so nothing of it remains for a caller to restore.
 */
#include "lite/change_name_screen.h"

#include "lite/lite_colours.h"
#include "lite/lite_session.h"

namespace wex {

using namespace lite_colours;

void ChangeNameScreen(Crt& crt, std::string_view title, std::string& name) {
  crt.ClrScr();
  crt.GotoXY(15, 10);
  crt.TextColor(kLightRed);
  crt.WriteLn(title);
  crt.GotoXY(15, 12);
  crt.TextColor(kCyan);
  crt.Write("current name :  ");
  crt.TextColor(kLightRed);
  crt.Write(name);
  crt.GotoXY(15, 14);
  crt.Write("new name     :  ");
  crt.TextColor(kWhite);
  name = crt.ReadLine();
}

}  // namespace wex
