/*
 * Sets up the menu bar and the status line and answers the two demo commands. Menu items and
 * status items both lead to HandleEvent as commands, so a key, a click and a menu choice share one
 * path. RunDialog carries settings_ into the dialog and back, and so keeps them between openings.
 */
#include "vision/demo/demo_app.h"

#include <memory>

#include "vision/controls/message_box.h"
#include "vision/demo/demo_commands.h"
#include "vision/desktop.h"
#include "vision/menu_bar.h"
#include "vision/status_line.h"

namespace wex::demo {

// Virtual calls made from this body reach the overrides of TDemoApp; from a base class constructor
// they would not.
TDemoApp::TDemoApp(VideoBuffer& screen, Keyboard& keyboard) : TApplication(screen, keyboard) { Init(); }

void TDemoApp::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  MenuBar = new TMenuBar(
      r, TMenu{{NewSubMenu("~F~ile", hcNoContext,
                           TMenu{{NewItem("~D~ialog...", "F2", kbF2, cmDemoDialog, hcNoContext), NewLine(),
                                  NewItem("E~x~it", "Alt-X", kbAltX, cmQuit, hcNoContext)}}),
                NewSubMenu("~H~elp", hcNoContext,
                           TMenu{{NewItem("~A~bout...", "", kbNoKey, cmDemoAbout, hcNoContext)}})}});
}

void TDemoApp::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  std::vector<TStatusItem> items{{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~F2~ Dialog", kbF2, cmDemoDialog}};
  // The standard keys follow the program's own two items.
  for (const TStatusItem& item : StdStatusKeys()) items.push_back(item);
  StatusLine = new TStatusLine(r, {TStatusDef{0, 0xFFFF, items}});
}

void TDemoApp::HandleEvent(TEvent& event) {
  // The base class goes first, so the switch sees only commands it has left in the event.
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmDemoDialog:
      ClearEvent(event);
      RunDialog();
      break;
    case cmDemoAbout:
      ClearEvent(event);
      MessageBox("\x03" "Windowing library demo\r\r\x03" "Tab, Alt+letter, mouse, Esc", mfInformation | mfOKButton);
      break;
    default:
      break;
  }
}

void TDemoApp::RunDialog() {
  auto dialog = std::make_unique<TDemoDialog>();
  dialog->Load(settings_);
  const uint16_t result = DeskTop->ExecView(dialog.get());
  // The settings are read while the dialog still exists, and any result but cmOK leaves the old
  // ones in place.
  if (result == cmOK) settings_ = dialog->Store();
  dialog.reset();
  if (result == cmOK) MessageBox(DescribeSettings(settings_), mfInformation | mfOKButton);
}

}  // namespace wex::demo
