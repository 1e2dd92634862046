/*
 * Looks up the viewer, asks for a file name inside a window, resolves the shortcuts and lends the
 * terminal to the viewer. The lookup comes first, so no name is asked for when nothing could show
 * the file.
 */
#include "lite/view_screen.h"

#include "lite/lite_colours.h"

namespace wex {
namespace {

using namespace lite_colours;

void ShortcutLine(Crt& crt, char digit, std::string_view name) {
  std::string line = "      *  \"";
  line += digit;
  line += "\" for ";
  line += name;
  line += ',';
  crt.WriteLn(line);
}

}  // namespace

// With OriginalName "2", the entry "1" becomes "2" and then EncryptedName. The slash forms are
// tested last; earlier, "/1" would become "1" and then OriginalName.
std::string ApplyViewShortcuts(std::string entry, const JobSettings& settings) {
  if (entry == "1") entry = settings.OriginalName;
  if (entry == "2") entry = settings.EncryptedName;
  if (entry == "3") entry = settings.DecryptedName;
  if (entry == "/1") entry = "1";
  if (entry == "/2") entry = "2";
  if (entry == "/3") entry = "3";
  return entry;
}

void ViewScreen(LiteSession& session) {
  Crt& crt = session.crt;
  const JobSettings& s = session.settings;
  crt.ClrScr();
  const ViewerCommand viewer = session.system.FindViewer();
  if (viewer.Program.empty()) {
    crt.TextColor(kLightMagenta);
    crt.GotoXY(15, 12);
    crt.Write(" File viewer program not found : - " + viewer.Shown);
    crt.ReadKey();
    return;
  }

  // 56 columns by 16 rows; the positions and the clearing that follow apply inside it.
  crt.Window(15, 7, 70, 22);
  crt.ClrScr();
  crt.TextColor(kWhite);
  crt.WriteLn("Show file :  Please enter the file name, or :");
  crt.TextColor(kLightRed);
  crt.WriteLn();
  ShortcutLine(crt, '1', s.OriginalName);
  ShortcutLine(crt, '2', s.EncryptedName);
  ShortcutLine(crt, '3', s.DecryptedName);
  crt.WriteLn();
  crt.WriteLn("( If the file name is \"1\",\"2\" oder \"3\",");
  crt.WriteLn("  please enter \"/1\",\"/2\" bzw. \"/3\" ! )");
  crt.TextColor(kYellow);
  crt.WriteLn();
  crt.Write("File name (<Return> for cancel)  :  ");
  crt.TextColor(kWhite);
  const std::string entry = crt.ReadLine();

  if (!entry.empty()) {
    const std::string name = ApplyViewShortcuts(entry, s);
    if (!session.system.Found(name)) {
      for (int i = 0; i < 4; ++i) crt.WriteLn();
      crt.TextColor(kLightMagenta);
      crt.Write("File not found - " + name);
      crt.ReadKey();
    } else {
      // The viewer starts on the whole screen cleared, white on blue.
      crt.ResetWindow();
      crt.TextColor(kWhite);
      crt.TextBackground(kBlue);
      crt.ClrScr();
      Backend& backend = crt.keyboard().backend();
      // The backend must let go of the terminal before the viewer starts and take it back only
      // after RunViewer has returned.
      backend.SuspendOnScreen();
      session.system.RunViewer(viewer, name);
      backend.Resume();
    }
  }
  // Needed after a cancel or a missing file, where the window is still set.
  crt.ResetWindow();
}

}  // namespace wex
