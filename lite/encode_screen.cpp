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

namespace {

// The question at column 15 of the cursor's row, in white; keys until y or n in either
// case, the letter shown in upper case, then a line end. True for y.
bool AskYesOrNo(Crt& crt, std::string_view question) {
  crt.GotoXY(15, crt.WhereY());
  crt.TextColor(kWhite);
  crt.Write(question);
  for (;;) {
    const uint8_t key = crt.ReadKey();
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

}  // namespace

bool AskSealed(Crt& crt) { return AskYesOrNo(crt, "Sealed container (y/n) ? "); }

bool AskHighSecurity(Crt& crt) { return AskYesOrNo(crt, "High security mode (y/n) ? "); }

void ShowEncoding(Crt& crt) {
  crt.GotoXY(15, 16);
  crt.TextColor(kCyan);
  crt.WriteLn("Encoding ...");
}

}  // namespace wex
