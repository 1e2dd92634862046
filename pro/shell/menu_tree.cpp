/*
 * Describes the menu bar and the status line as plain data; no action happens here. An item holds
 * its text, the key hint, the key code, the command and the help context. Choosing it sends the
 * command, which TEncoderApp::HandleEvent carries out, except those such as cmQuit that its switch
 * does not list.
 */
#include "pro/shell/menu_tree.h"

#include "pro/shell/commands.h"
#include "vision/key_codes.h"

namespace wex {

TMenu EncoderMenuTree() {
  // The hint is only text beside the item, while the key code is what reacts, so a changed key
  // needs both. The tildes enclose the highlighted letter.
  TMenu fileNames{{
      NewItem("~O~riginal file ...", "Ctrl-O", kbCtrlO, cmChooseOriginal, hcOriginalFile),
      NewItem("Enc~r~ypted file ...", "Ctrl-R", kbCtrlR, cmChooseEncrypted, hcEncryptedFile),
      NewItem("D~e~crypted file ...", "Ctrl-E", kbCtrlE, cmChooseDecrypted, hcDecryptedFile),
      NewItem("F~i~le viewer ...", "", kbNoKey, cmChooseViewer, hcFileViewer),
      NewLine(),
      NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcExit),
  }};
  TMenu run{{
      NewItem("En~c~rypt", "Alt-C", kbAltC, cmEncrypt, hcEncrypt),
      NewItem("~D~ecrypt", "Alt-D", kbAltD, cmDecrypt, hcDecrypt),
      NewItem("~P~assword ...", "Alt-P", kbAltP, cmPassword, hcPassword),
  }};
  TMenu view{{
      NewItem("~O~riginal file", "", kbNoKey, cmViewOriginal, hcViewOriginal),
      NewItem("Enc~r~ypted file", "", kbNoKey, cmViewEncrypted, hcViewEncrypted),
      NewItem("D~e~crypted file", "", kbNoKey, cmViewDecrypted, hcViewDecrypted),
      NewItem("O~t~her file ...", "", kbNoKey, cmViewOther, hcViewOther),
  }};
  TMenu help{{
      NewItem("~W~hat is Wexil! ?", "", kbNoKey, cmHelpIntro, hcNoContext),
      NewItem("~C~ommand line options", "", kbNoKey, cmHelpCommandLine, hcCommandLine),
      NewLine(),
      NewItem("~A~bout ...", "", kbAltA, cmAbout, hcNoContext),
  }};
  // The submenus are moved in, so the locals must not be used afterwards. Their order here is the
  // order on the bar.
  return TMenu{{
      NewSubMenu("~F~ile names", hcFileNames, std::move(fileNames)),
      NewSubMenu(" Encr~y~pt/Decrypt", hcNoContext, std::move(run)),
      NewSubMenu("  ~V~iew", hcNoContext, std::move(view)),
      NewSubMenu(" ~H~elp ", hcNoContext, std::move(help)),
  }};
}

std::vector<TStatusDef> EncoderStatusDefs() {
  // One definition spans the whole 16-bit range of help contexts, so context 1000 shows the same
  // three items as context 0.
  return {TStatusDef{
      0,
      0xFFFF,
      {TStatusItem{"~Alt-X~ Exit", kbAltX, cmQuit}, TStatusItem{"~F10~ Menu", kbF10, cmMenu},
       TStatusItem{"~F1~ Help", kbF1, cmHelp}}}};
}

}  // namespace wex
