/*
 * Draws the encode run's texts and asks for the mode. EncodeScreen calls AskHighSecurity only
 * after the password prompt has succeeded, and ShowEncoding just before the files are opened.
 */
#include "lite/encode_screen.h"

#include "lite/lite_colours.h"

namespace wex {

using namespace lite_colours;

void DrawEncodeScreen(Crt& crt, const JobSettings& settings) {
  crt.ClrScr();
  crt.GotoXY(15, 9);
  crt.TextColor(kCyan);
  crt.Write("Encoding the file ");
  crt.TextColor(kLightGreen);
  crt.Write(settings.OriginalName);
  crt.TextColor(kCyan);
  crt.Write(",");
  crt.GotoXY(15, 10);
  crt.Write("Destination is  ");
  crt.TextColor(kLightGreen);
  crt.Write(settings.EncryptedName);
  crt.TextColor(kCyan);
  crt.Write(".");
}

bool AskHighSecurity(Crt& crt) {
  crt.GotoXY(15, crt.WhereY());
  crt.TextColor(kWhite);
  crt.Write("High security mode (y/n) ? ");
  for (;;) {
    const uint8_t key = crt.ReadKey();
    // The second code of an extended key is dropped so that it cannot answer: Shift+F6 sends 0 and
    // then 89, the code of 'Y'.
    if (key == 0) {
      crt.ReadKey();
      continue;
    }
    if (key == 'y' || key == 'Y' || key == 'n' || key == 'N') {
      const bool yes = key == 'y' || key == 'Y';
      crt.WriteLn(yes ? "Y" : "N");
      return yes;
    }
  }
}

void ShowEncoding(Crt& crt) {
  crt.GotoXY(15, 15);
  crt.TextColor(kCyan);
  crt.WriteLn("Encoding ...");
}

}  // namespace wex
