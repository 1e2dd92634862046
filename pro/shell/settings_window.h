#pragma once
// The settings window "  Wexil! 2.0  ": the three file names with their history icons and
// labels, the Encrypt, Decrypt and password buttons, the two check boxes, the erase-method
// radio buttons, which are on the window only while "Era~s~e source file after processing"
// is ticked, and on its last line the container format that the next encode writes.
#include <cstdint>

#include "engine/job_settings.h"

namespace wex {

class TButton;
class TCheckBoxes;
class TDialog;
class THistory;
class TNameInputLine;
class TRadioButtons;

// The longest name the three input lines hold.
inline constexpr int kSettingsNameLength = 128;
// The one history list of the three file names.
inline constexpr uint8_t kFileNameHistory = 1;

// The window and the controls the application refers to. The controls belong to the
// window once inserted; the radio buttons belong to whoever holds this while they are not
// on the window.
struct SettingsWindowViews {
  TDialog* Window = nullptr;
  TCheckBoxes* EraseCheckBox = nullptr;
  TCheckBoxes* HighSecurityCheckBox = nullptr;
  TRadioButtons* EraseMethodButtons = nullptr;
  TRadioButtons* FormatButtons = nullptr;
  TNameInputLine* OriginalInput = nullptr;
  TNameInputLine* EncryptedInput = nullptr;
  TNameInputLine* DecryptedInput = nullptr;
  TButton* EncryptButton = nullptr;
  TButton* DecryptButton = nullptr;
  TButton* PasswordButton = nullptr;
  THistory* LastHistory = nullptr;
};

// Builds the window with its controls in their order; the radio buttons are built but
// not inserted. The window can neither be moved nor closed.
SettingsWindowViews BuildSettingsWindow();

// Fills the window from the settings: the names (a longer one shown as its first 128
// characters and kept whole), the erase check box and method (the zero fill preselected
// when no erase was asked for), the high security check box and the container format.
void FillSettingsWindow(const SettingsWindowViews& views, const JobSettings& settings);

// Copies the window's names (a name kept whole while its line is unchanged), check boxes,
// erase method and format into the settings.
void ReadSettingsWindow(const SettingsWindowViews& views, JobSettings& settings);

// The erase-method rule: when the erase check box's value differs from `shown` (its value
// when the radio buttons were last inserted or removed), inserts the radio buttons (ticked)
// or removes them (not ticked), records the value in `shown` and redraws the window.
void ApplyEraseMethodRule(const SettingsWindowViews& views, uint8_t& shown);

}  // namespace wex
