/*
 * Builds the windows of the full-screen program, then turns command events into runs, dialogs,
 * views and help. The settings window holds what the user entered; Encrypt and Decrypt copy it
 * into `settings_` before they start a run on the shared RunContext. The constructor's order
 * matters: buffers, eraser and context first, then Init, then the windows, and ConstructionDone
 * last. Windows that have no owner at the end are released by the destructor.
 */
#include "pro/shell/encoder_app.h"

#include <array>
#include <string>

#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "pro/shell/about_box.h"
#include "pro/shell/commands.h"
#include "pro/shell/menu_tree.h"
#include "pro/shell/overwrite_question.h"
#include "pro/shell/progress_windows.h"
#include "pro/shell/viewer_and_help.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/input_line.h"
#include "vision/controls/radio_buttons.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/menu_bar.h"
#include "vision/status_line.h"

namespace wex {

namespace {

// The application palette of each mode: the standard 63 entries and the help window's 8.
const std::array<std::string, 3>& EncoderPalettes() {
  // Built on the first call and kept. The mode serves as the index, so the three mode values must
  // lie between 0 and 2.
  static const std::array<std::string, 3> palettes = [] {
    std::array<std::string, 3> p;
    for (int mode : {apColor, apBlackWhite, apMonochrome})
      p[std::size_t(mode)] = std::string(StandardApplicationPalette(mode).Bytes()) +
                             std::string(HelpWindowEntries(mode).Bytes());
    return p;
  }();
  return palettes;
}

// A view with an owner is destroyed by that owner, so deleting it here too would free it twice.
// Null is accepted, as for OverwriteWindow when no question is open.
void DeleteUnowned(TView* view) {
  if (view != nullptr && view->Owner == nullptr) delete view;
}

}  // namespace

TEncoderApp::TEncoderApp(VideoBuffer& screen, Keyboard& keyboard, JobSettings& settings,
                         CipherState<Extended>& cipher, std::vector<std::string> helpFiles)
    : TApplication(screen, keyboard),
      DirectScreen(screen, keyboard, keyboard.backend()),
      settings_(settings),
      cipher_(cipher),
      helpFiles_(std::move(helpFiles)) {
  DirectScreen.SetTextAttr(kDirectWriteAttr);
  ReadBuffer = std::make_unique<FileBuffer>();
  WriteBuffer = std::make_unique<FileBuffer>();
  // The eraser takes the write buffer and the context takes both buffers and the eraser, all by
  // dereferencing the pointers, so each must exist before it is used here.
  Eraser = std::make_unique<FileEraser>(settings_, *WriteBuffer, Counters, RunHost, Files);
  Runs = std::make_unique<RunContext>(
      RunContext{settings_, cipher_, *ReadBuffer, *WriteBuffer, Counters, RunHost, Files, *Eraser});
  // Right and middle clicks do nothing anywhere: not only their presses are dropped, but
  // their releases and drags too, before the status line or a menu sees them.
  LeftButtonOnly = true;
  // Called from this constructor because a virtual call made in a base constructor would not reach
  // InitMenuBar and InitStatusLine of this class.
  Init();
  HelpInUse = false;

  const SettingsWindowViews views = BuildSettingsWindow();
  SettingsWindow = views.Window;
  EraseCheckBox = views.EraseCheckBox;
  HighSecurityCheckBox = views.HighSecurityCheckBox;
  EraseMethodButtons = views.EraseMethodButtons;
  FormatButtons = views.FormatButtons;
  OriginalInput = views.OriginalInput;
  EncryptedInput = views.EncryptedInput;
  DecryptedInput = views.DecryptedInput;
  EncryptButton = views.EncryptButton;
  DecryptButton = views.DecryptButton;
  PasswordButton = views.PasswordButton;
  LastHistory = views.LastHistory;
  PasswordWindow = BuildPasswordWindow();
  VerifyWindow = BuildVerifyWindow();
  EncodingWindow = BuildEncodingWindow();
  DecodingWindow = BuildDecodingWindow();
  ErasingWindow = BuildErasingWindow();
  KeyWindow = BuildKeyWindow();
  AboutWindow = BuildAboutBox();

  // The values go in before the window is inserted, so it appears already filled.
  FillSettingsWindow(views, settings_);
  InsertWindow(SettingsWindow);
  // From here on HandleEvent may apply the erase-method rule; earlier, the view pointers it passes
  // on could still be null.
  ConstructionDone = true;
  // Sel is the item under the cursor and Value the chosen one; this puts the cursor on the choice
  // that came from the settings.
  EraseMethodButtons->Sel = int(EraseMethodButtons->Value);
}

// EraseMethodButtons is in the list because the erase-method rule can take it out of its window,
// which leaves it without an owner.
TEncoderApp::~TEncoderApp() {
  // Windows and controls that are on the screen belong to their owners, which the program
  // destroys with itself; the others are released here.
  for (TView* view :
       {static_cast<TView*>(PasswordWindow), static_cast<TView*>(VerifyWindow),
        static_cast<TView*>(EncodingWindow), static_cast<TView*>(DecodingWindow),
        static_cast<TView*>(ErasingWindow), static_cast<TView*>(KeyWindow),
        static_cast<TView*>(AboutWindow),
        static_cast<TView*>(OverwriteWindow), static_cast<TView*>(EraseMethodButtons)})
    DeleteUnowned(view);
}

// Gathers the members back into the struct that the settings window's functions take. A view added
// to the struct must be copied both in the constructor and here, or it is missing in these calls.
SettingsWindowViews TEncoderApp::SettingsViews() const {
  SettingsWindowViews v;
  v.Window = SettingsWindow;
  v.EraseCheckBox = EraseCheckBox;
  v.HighSecurityCheckBox = HighSecurityCheckBox;
  v.EraseMethodButtons = EraseMethodButtons;
  v.FormatButtons = FormatButtons;
  v.OriginalInput = OriginalInput;
  v.EncryptedInput = EncryptedInput;
  v.DecryptedInput = DecryptedInput;
  v.EncryptButton = EncryptButton;
  v.DecryptButton = DecryptButton;
  v.PasswordButton = PasswordButton;
  v.LastHistory = LastHistory;
  return v;
}

void TEncoderApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  // The event is cleared only when ShowHelp returns true, so cmHelp travels on if the help file
  // could not be opened. It also travels on while a help window is open.
  if (event.What == evCommand && event.Message.Command == cmHelp && !HelpInUse) {
    if (ShowHelp(GetHelpCtx())) ClearEvent(event);
  }
}

TPalette TEncoderApp::GetPalette() const {
  return TPalette(EncoderPalettes()[std::size_t(AppPalette)]);
}

void TEncoderApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  // Runs after every event, not just after commands, since the inherited handling above may just
  // have changed the erase check box.
  if (ConstructionDone) {
    const SettingsWindowViews views = SettingsViews();
    ApplyEraseMethodRule(views, EraseMethodsShown);
  }
  // A command the inherited handling has already cleared is no longer evCommand and stops here.
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmChooseOriginal:
      ChooseInto(OriginalInput);
      break;
    case cmChooseEncrypted:
      ChooseInto(EncryptedInput);
      break;
    case cmChooseDecrypted:
      ChooseInto(DecryptedInput);
      break;
    case cmEncrypt:
      Encrypt();
      break;
    case cmDecrypt:
      Decrypt();
      break;
    case cmPassword:
      AskPassword();
      break;
    case cmViewOriginal:
      View(OriginalInput->Name());
      break;
    case cmViewEncrypted:
      View(EncryptedInput->Name());
      break;
    case cmViewDecrypted:
      View(DecryptedInput->Name());
      break;
    case cmViewOther:
      View("*.*");
      break;
    case cmAbout:
      DeskTop->ExecView(AboutWindow);
      break;
    case cmChooseViewer:
      // A cancelled choice leaves ViewerNamed as it was, so a default viewer does not turn into a
      // named one.
      if (ChooseFile(settings_.ViewerName, kMaxTextLength)) settings_.ViewerNamed = true;
      break;
    case cmHelpIntro:
      ShowHelp(hcNoContext);
      break;
    case cmHelpCommandLine:
      ShowHelp(hcCommandLine);
      break;
    default:
      break;
  }
  ClearEvent(event);
}

void TEncoderApp::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  MenuBar = new TMenuBar(r, EncoderMenuTree());
}

void TEncoderApp::InitStatusLine() {
  TRect r = GetExtent();
  // B is exclusive: on a screen of 25 rows B.Y is 25, so the status line gets row 24 and the menu
  // bar row 0.
  r.A.Y = r.B.Y - 1;
  StatusLine = new TStatusLine(r, EncoderStatusDefs());
}

uint8_t TEncoderApp::AskPassword() {
  // The wex:: prefix is needed because the member of the same name hides the free function.
  return wex::AskPassword(*PasswordWindow, *VerifyWindow, Entries, DirectScreen, settings_,
                          cipher_);
}

uint16_t TEncoderApp::ConfirmOverwrite(const std::string& name) {
  OverwriteWindow = BuildOverwriteWindow(name);
  const uint16_t result = DeskTop->ExecView(OverwriteWindow);
  delete OverwriteWindow;
  // Back to null, or the destructor would delete the window a second time.
  OverwriteWindow = nullptr;
  return result;
}

void TEncoderApp::ReadSettings() {
  ReadSettingsWindow(SettingsViews(), settings_);
}

RunOutcome TEncoderApp::Encrypt() {
  // Reads the window at each start, so edits made since the last run count. BatchStep comes
  // through here too and relies on the constructor having filled the window.
  ReadSettings();
  return EncodeFile(*Runs);
}

RunOutcome TEncoderApp::Decrypt() {
  ReadSettings();
  return DecodeFile(*Runs);
}

bool TEncoderApp::ShowHelp(uint16_t context) {
  // An open help window counts as success, so a nested request opens no second one and is not
  // taken for a missing help file.
  if (HelpInUse) return true;
  HelpInUse = true;
  const bool opened = wex::ShowHelp(context, helpFiles_);
  HelpInUse = false;
  return opened;
}

void TEncoderApp::ChooseInto(TNameInputLine* input) {
  std::string name = input->Name();
  // The field's own MaxLen is the limit passed on, and the field changes only when a file was
  // chosen.
  if (ChooseFile(name, std::size_t(input->MaxLen))) {
    input->SetName(name);
    input->SelectAll(false);
    input->DrawView();
  }
}

void TEncoderApp::View(const std::string& name) {
  ViewFile(name, settings_.ViewerName, settings_.ViewerNamed, DirectScreen);
}

}  // namespace wex
