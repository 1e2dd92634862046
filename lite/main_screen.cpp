/*
 * Runs the menu loop: draw the whole screen, read one key, run the chosen screen, start again.
 * Drawing returns the row where the cursor ended and the prompt goes there, so the two run in that
 * order. The screens change names directly in the session's settings, and the next drawing reads
 * them from there.
 */
#include "lite/main_screen.h"

#include <string>

#include "lite/change_name_screen.h"
#include "lite/lite_colours.h"
#include "lite/view_screen.h"

namespace wex {
namespace {

using namespace lite_colours;

// Each title serves the menu entry and the screen it opens, so the two agree.
inline constexpr std::string_view kChangeOriginalTitle = "Change original file name";
inline constexpr std::string_view kChangeEncryptedTitle =
    "Change name of the coded file / file to decode";

// Leaves light red as the current colour for whatever is written next.
void MenuLine(Crt& crt, std::string_view key, std::string_view text) {
  crt.TextColor(kWhite);
  crt.Write(key);
  crt.TextColor(kLightRed);
  crt.WriteLn(text);
}

void SettingLine(Crt& crt, std::string_view label, std::string_view name) {
  crt.TextColor(kCyan);
  crt.Write(label);
  crt.TextColor(kLightRed);
  crt.WriteLn(name);
}

}  // namespace

int DrawMainScreen(LiteSession& session) {
  Crt& crt = session.crt;
  const JobSettings& s = session.settings;
  crt.TextBackground(kBlue);
  crt.TextColor(kYellow);
  crt.ClrScr();

  crt.GotoXY(session.edition.BannerColumn, 2);
  crt.Write(session.edition.Banner);
  crt.GotoXY(20, 3);
  crt.WriteLn(std::string(std::size_t(session.edition.Asterisks), '*'));
  crt.WriteLn();
  crt.WriteLn("      Current settings :");
  crt.WriteLn("     --------------------");
  crt.TextColor(kCyan);
  crt.WriteLn();
  SettingLine(crt, "     Name of the original file                  :  ", s.OriginalName);
  SettingLine(crt, "     Name of the coded file or file to decode   :  ", s.EncryptedName);
  crt.WriteLn();  // still light red

  crt.TextColor(kYellow);
  crt.WriteLn("   Warning : While encoding \"" + s.EncryptedName + "\" will be overwritten,");
  crt.WriteLn("   while decoding any file as called as the original file name !!");
  // Blink is added on top of the colour, 14 + 128 = 142, and ends with the next plain TextColor.
  crt.TextColor(kYellow + kBlink);
  crt.WriteLn("   The program will overwrite these files without re-confirmation !!");
  crt.TextColor(kYellow);
  crt.WriteLn();
  crt.WriteLn("   Menu :");
  crt.WriteLn("  --------");
  MenuLine(crt, "      (1)", std::string(" ... ") + std::string(kChangeOriginalTitle));
  MenuLine(crt, "      (2)", std::string(" ... ") + std::string(kChangeEncryptedTitle));
  MenuLine(crt, "      (3)", " ... Encoding");
  MenuLine(crt, "      (4)", " ... Decoding");
  MenuLine(crt, "      (5)", " ... View (text-) files");
  MenuLine(crt, "      (0)", " ... Quit program");
  crt.WriteLn();  // light red
  // Measured instead of fixed: a long name that wraps pushes the menu down, and the prompt has to
  // follow.
  return crt.WhereY();
}

int ReadMenuChoice(Crt& crt, int promptRow) {
  for (;;) {
    crt.TextColor(kLightRed);
    crt.GotoXY(13, promptRow);
    crt.Write("Your Choice :  ");
    crt.TextColor(kWhite);
    // The prompt's 15 characters start at column 13, so the key is awaited right behind them at
    // 28.
    crt.GotoXY(28, promptRow);
    const uint8_t key = crt.ReadKey();
    if (key == 0) {  // a key without a character of its own: its scan code goes too
      // Left unread, the scan code would pass for the next key: a 48 would count as '0' and quit.
      crt.ReadKey();
      continue;
    }
    if (key >= '0' && key <= '5') return key - '0';
  }
}

void MainScreen(LiteSession& session, LiteRuns& runs) {
  for (;;) {
    const int promptRow = DrawMainScreen(session);
    // No default is needed, since the choice is always 0 to 5. A break leaves only the switch, so
    // the screen is drawn again; 0 leaves the function.
    switch (ReadMenuChoice(session.crt, promptRow)) {
      case 0: return;
      case 1:
        ChangeNameScreen(session.crt, kChangeOriginalTitle, session.settings.OriginalName);
        break;
      case 2:
        ChangeNameScreen(session.crt, kChangeEncryptedTitle, session.settings.EncryptedName);
        break;
      case 3: runs.EncodeScreen(); break;
      case 4: runs.DecodeScreen(); break;
      case 5: ViewScreen(session); break;
    }
  }
}

}  // namespace wex
