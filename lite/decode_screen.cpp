/*
 * Draws the text of a decode run and turns the answer to a warning into a bool for the run to act
 * on. The file name stands at row 9, the decoding line at 15 and the warnings from 19 or 20, so
 * the parts do not overwrite each other. Both warnings share one key loop and one clearing step.
 * ShowDecodeResult sets no position of its own and writes on from wherever the run left the
 * cursor.
 */
#include "lite/decode_screen.h"

#include "engine/stored_name.h"
#include "lite/environment_line.h"
#include "lite/lite_colours.h"
#include "platform/text/dos_path.h"

namespace wex {
namespace {

using namespace lite_colours;

constexpr std::string_view kAbortOrContinue = "             (A)bort or (c)ontinue anyway ?";

// Keys until a or c in either case, nothing shown; true for c.
bool ReadAbortOrContinue(Crt& crt) {
  for (;;) {
    const uint8_t key = crt.ReadKey();
    if (key == 0) {
      // A zero announces a special key whose second code follows and must be swallowed. F7 gives 0
      // and then 65, the code of 'A', which would otherwise count as an abort.
      crt.ReadKey();
      continue;
    }
    if (key == 'a' || key == 'A') return false;
    if (key == 'c' || key == 'C') return true;
  }
}

// Rows 19 to 24 from column 10, where the warnings stood.
void ClearWarning(Crt& crt) {
  crt.GotoXY(10, 19);
  // Only the first row is blanked from column 10, to 78; each line end returns to column 1, so the
  // other five are blanked from 1 to 69.
  for (int i = 0; i < 6; ++i) crt.WriteLn(std::string(69, ' '));
}

}  // namespace

void DrawDecodeScreen(Crt& crt, const JobSettings& settings) {
  crt.ClrScr();
  crt.GotoXY(15, 9);
  crt.TextColor(kCyan);
  crt.Write("decoding the file ");
  crt.TextColor(kLightGreen);
  crt.Write(settings.EncryptedName);
  crt.TextColor(kCyan);
  crt.Write(".");
}

void ShowDecoding(Crt& crt) {
  crt.GotoXY(15, 15);
  crt.TextColor(kCyan);
  crt.WriteLn("Decoding ... ");
}

bool EnvironmentWarning(Crt& crt, uint8_t containerByte, uint8_t ownByte) {
  crt.GotoXY(10, 19);
  crt.TextColor(kLightMagenta);
  crt.WriteLn("Warning : File was created in a different environment  !!");
  crt.WriteLn();
  EnvironmentLine(crt, kLiteCryptedFileLabel, containerByte);
  EnvironmentLine(crt, kLiteCurrentEnvironmentLabel, ownByte);
  crt.WriteLn();
  crt.Write(kAbortOrContinue);
  const bool goOn = ReadAbortOrContinue(crt);
  ClearWarning(crt);
  return goOn;
}

bool MagicWarning(Crt& crt) {
  crt.GotoXY(10, 20);
  crt.TextColor(kLightMagenta);
  crt.WriteLn("Warning : File seems not to be a Wexil! - file !");
  crt.WriteLn();
  crt.Write(kAbortOrContinue);
  const bool goOn = ReadAbortOrContinue(crt);
  ClearWarning(crt);
  return goOn;
}

StoredNamePath DecodedName(std::string_view encryptedName, std::string_view storedName) {
  return StoredNameInDirectory(SplitDosPath(encryptedName).Directory,
                               UnpaddedStoredName(storedName), kLiteNameLength);
}

void ShowDecodeResult(Crt& crt, int resultCode) {
  crt.WriteLn();
  crt.WriteLn();
  crt.TextColor(kLightMagenta);
  // The password bit is tested first, so a code of 3, with both bits set, shows the password line
  // alone.
  if (resultCode & kDecodePasswordWrong) crt.WriteLn("         The password you entered was wrong !");
  else if (resultCode & kDecodeChecksumWrong) crt.WriteLn("         The encoded file has been altered !");
  else crt.WriteLn(std::string(15, ' ') + "Decoding finished.");
  crt.WriteLn();
  crt.Write("             Press a key to continue.");
  crt.ReadKey();
}

}  // namespace wex
