/*
 * Builds the settings dialog and moves values between its controls and the job settings.
 * BuildSettingsWindow comes first and hands out the control pointers; FillSettingsWindow loads the
 * controls, ApplyEraseMethodRule brings the erase-method buttons in line with their check box, and
 * ReadSettingsWindow copies the state back. The erase-method buttons live on while off the window,
 * so their value can be filled and read then too. The order of insertion matters, as it sets the
 * Tab order and the initial focus.
 */
#include "pro/shell/settings_window.h"

#include <string>

#include "pro/shell/commands.h"
#include "pro/shell/name_input_line.h"
#include "vision/controls/button.h"
#include "vision/controls/check_boxes.h"
#include "vision/controls/history.h"
#include "vision/controls/input_line.h"
#include "vision/controls/label.h"
#include "vision/controls/radio_buttons.h"
#include "vision/controls/static_text.h"
#include "vision/dialog.h"

namespace wex {

namespace {

// Four downward arrows (character 25), one per line of a one-column text.
const std::string kArrows(4, '\x19');

TNameInputLine* NameInput(const TRect& bounds, uint16_t helpCtx) {
  auto* input = new TNameInputLine(bounds, kSettingsNameLength);
  input->HelpCtx = helpCtx;
  return input;
}

TButton* Button(const TRect& bounds, const char* title, uint16_t command, uint16_t helpCtx) {
  auto* button = new TButton(bounds, title, command, bfNormal);
  button->HelpCtx = helpCtx;
  return button;
}

// The erase methods share one help topic, and so do the two formats: the windowing
// library's clusters would add the current item to the help context (1009 and 1010 for the
// second and third method), and the help file has no topics there.
class TOneTopicButtons : public TRadioButtons {
 public:
  using TRadioButtons::TRadioButtons;
  uint16_t GetHelpCtx() override { return HelpCtx; }
};

TCheckBoxes* CheckBox(const TRect& bounds, const char* item, uint16_t helpCtx) {
  auto* box = new TCheckBoxes(bounds, {item});
  box->HelpCtx = helpCtx;
  return box;
}

}  // namespace

SettingsWindowViews BuildSettingsWindow() {
  SettingsWindowViews v;
  // One row more than the controls above the format need, for the format's line.
  v.Window = new TDialog(TRect(1, 1, 77, 22), "  Wexil! 2.0  ");
  TDialog& w = *v.Window;

  v.OriginalInput = NameInput(TRect(3, 2, 35, 3), hcOriginalFile);
  w.Insert(v.OriginalInput);
  v.LastHistory = new THistory(TRect(36, 2, 39, 3), v.OriginalInput, kFileNameHistory);
  w.Insert(v.LastHistory);
  w.Insert(new TLabel(TRect(40, 2, 70, 3), "-->  ~O~riginal file", v.OriginalInput));
  w.Insert(new TStaticText(TRect(9, 3, 10, 7), kArrows));
  v.EncryptButton = Button(TRect(12, 4, 27, 6), "E~n~crypt", cmEncrypt, hcEncrypt);
  w.Insert(v.EncryptButton);

  v.EncryptedInput = NameInput(TRect(3, 7, 35, 8), hcEncryptedFile);
  w.Insert(v.EncryptedInput);
  v.LastHistory = new THistory(TRect(36, 7, 39, 8), v.EncryptedInput, kFileNameHistory);
  w.Insert(v.LastHistory);
  w.Insert(new TLabel(TRect(40, 7, 70, 8), "-->  Enc~r~ypted file", v.EncryptedInput));
  w.Insert(new TStaticText(TRect(9, 8, 10, 12), kArrows));
  v.DecryptButton = Button(TRect(12, 9, 27, 11), "~D~ecrypt", cmDecrypt, hcDecrypt);
  w.Insert(v.DecryptButton);

  v.DecryptedInput = NameInput(TRect(3, 12, 35, 13), hcDecryptedFile);
  w.Insert(v.DecryptedInput);
  // Replaces the two earlier values, so LastHistory ends as the icon beside the decrypted name.
  // The three icons share one history list, so a name recorded there is offered for the other
  // lines as well.
  v.LastHistory = new THistory(TRect(36, 12, 39, 13), v.DecryptedInput, kFileNameHistory);
  w.Insert(v.LastHistory);
  // Three labels form one text and lead to the same input line. The literal is split after \xB3
  // because the D that follows is a hexadecimal digit and would be read as part of the escape; the
  // t and s in the next two labels are not.
  w.Insert(new TLabel(TRect(40, 11, 74, 12),
                      "    \xB3"
                      "D~e~crypted file; if blank",
                      v.DecryptedInput));
  w.Insert(
      new TLabel(TRect(40, 12, 74, 13), "--> \xB3the original file name as", v.DecryptedInput));
  w.Insert(
      new TLabel(TRect(40, 13, 74, 14), "    \xB3stored in .wex will be used.", v.DecryptedInput));

  v.HighSecurityCheckBox = CheckBox(TRect(18, 16, 58, 17), "H~i~gh security mode", hcHighSecurity);
  w.Insert(v.HighSecurityCheckBox);
  v.EraseCheckBox =
      CheckBox(TRect(18, 17, 58, 18), "Era~s~e source file after processing", hcEraseSource);
  w.Insert(v.EraseCheckBox);
  // Inserted before the password button, which keeps the focus at the start.
  v.FormatButtons = new TOneTopicButtons(
      TRect(13, 19, 64, 20), {"sealed ~3~.0 container", "~W~exil 2.1 container"});
  v.FormatButtons->HelpCtx = hcContainerFormat;
  w.Insert(v.FormatButtons);
  v.PasswordButton = Button(TRect(25, 14, 45, 16), "Input ~P~assword", cmPassword, hcPassword);
  w.Insert(v.PasswordButton);

  w.Flags &= uint8_t(~(wfMove | wfClose));

  // Left without an owner until the erase box is ticked. Row 18 lies between that box and the
  // format buttons and is kept free for this group.
  v.EraseMethodButtons = new TOneTopicButtons(TRect(13, 18, 64, 19),
                                                 {"erase on~l~y", "~0~ fill", "DOD ~5~220.22-M"});
  v.EraseMethodButtons->HelpCtx = hcEraseMethod;
  return v;
}

void FillSettingsWindow(const SettingsWindowViews& views, const JobSettings& settings) {
  views.OriginalInput->SetName(settings.OriginalName);
  views.EncryptedInput->SetName(settings.EncryptedName);
  views.DecryptedInput->SetName(settings.DecryptedName);
  // Value is the index of the chosen item, so the order of the items in BuildSettingsWindow has to
  // agree with the method numbers.
  views.EraseMethodButtons->Value =
      settings.EraseSource ? uint32_t(settings.EraseMethod) : uint32_t(kEraseZeroFill);
  views.EraseCheckBox->Value = settings.EraseSource ? 1 : 0;
  views.HighSecurityCheckBox->Value = settings.HighSecurity ? 1 : 0;
  views.FormatButtons->Value = settings.Format == ContainerFormat::kSealed ? 0 : 1;
  // Sel is the item the cursor stands on; it starts on the chosen one.
  views.FormatButtons->Sel = int(views.FormatButtons->Value);
}

void ReadSettingsWindow(const SettingsWindowViews& views, JobSettings& settings) {
  settings.OriginalName = views.OriginalInput->Name();
  settings.EncryptedName = views.EncryptedInput->Name();
  settings.DecryptedName = views.DecryptedInput->Name();
  // A check box group keeps one bit per item; this one has a single item, bit 0.
  settings.HighSecurity = (views.HighSecurityCheckBox->Value & 1) != 0;
  settings.EraseSource = (views.EraseCheckBox->Value & 1) != 0;
  // Read even when the erase box is not ticked, so EraseMethod alone does not say that a file is
  // to be erased.
  settings.EraseMethod = int(views.EraseMethodButtons->Value);
  // Index 0 is the sealed container, the first item given to FormatButtons; any other value is
  // taken as the 2.1 container.
  settings.Format =
      views.FormatButtons->Value == 0 ? ContainerFormat::kSealed : ContainerFormat::kWexil21;
}

// Repeated calls without a change return before any redraw. With shown at 0 and the box filled as
// 1, the first call inserts the buttons and stores 1, and the next one returns at once.
void ApplyEraseMethodRule(const SettingsWindowViews& views, uint8_t& shown) {
  const auto value = uint8_t(views.EraseCheckBox->Value);
  if (value == shown) return;
  if (value & 1) {
    // The owner check keeps the buttons from being inserted twice when shown does not match what
    // is on the window.
    if (views.EraseMethodButtons->Owner == nullptr) views.Window->Insert(views.EraseMethodButtons);
  } else if (views.EraseMethodButtons->Owner == views.Window) {
    // Takes the buttons off without destroying them, so a later tick brings back the same object
    // with its chosen method.
    views.Window->Delete(views.EraseMethodButtons);
  }
  shown = value;
  views.Window->DrawView();
}

}  // namespace wex
