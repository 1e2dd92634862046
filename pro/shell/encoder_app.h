#pragma once
// TEncoderApp: the windowed application of wexpro. It owns every window of the edition,
// builds them once, keeps the settings window on the desktop for the whole run, and turns
// menu choices, hot keys, buttons and the status line into the program's commands.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/cipher_state.h"
#include "engine/job_settings.h"
#include "engine/real/extended.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/os_file_system.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_outcome.h"
#include "erase/erase_file.h"
#include "platform/screen/crt.h"
#include "pro/shell/batch_step.h"
#include "pro/shell/name_input_line.h"
#include "pro/shell/password_entry.h"
#include "pro/shell/run_host.h"
#include "pro/shell/settings_window.h"
#include "vision/application.h"

namespace wex {

class TButton;
class TCheckBoxes;
class TDialog;
class THistory;
class TRadioButtons;

// The colours of the direct screen writes: white on blue.
inline constexpr uint8_t kDirectWriteAttr = 0x1F;

class TEncoderApp : public TApplication {
 public:
  // Builds the application and all its windows, fills the settings window from `settings`
  // and shows it. `helpFiles` are the places the help file is looked for, in order.
  TEncoderApp(VideoBuffer& screen, Keyboard& keyboard, JobSettings& settings,
              CipherState<Extended>& cipher, std::vector<std::string> helpFiles);
  ~TEncoderApp() override;

  // The inherited event fetch, which drops everything the right and the middle mouse
  // buttons do (LeftButtonOnly); then F1 (cmHelp) opens the help for the current help
  // context unless a help window is open.
  void GetEvent(TEvent& event) override;
  // The standard application palette of the screen mode and the help window's entries.
  TPalette GetPalette() const override;
  // The inherited handling, the erase-method rule, then the command table; every command
  // event that arrives here is cleared.
  void HandleEvent(TEvent& event) override;
  void InitMenuBar() override;
  void InitStatusLine() override;

  // The last step of the construction: key setup on a password from the command line,
  // and in batch mode the password entry until a password is accepted or Esc is pressed,
  // then the one run.
  BatchStepResult BatchStep();
  // The encode and decode runs on the settings window's values.
  RunOutcome Encrypt();
  RunOutcome Decrypt();

  // The two-step password entry; returns the last key read in a password window.
  uint8_t AskPassword();
  // The overwrite question: cmOK to overwrite, cmCancel to abort.
  uint16_t ConfirmOverwrite(const std::string& name);
  // Copies the settings window's names, check boxes and erase method into the settings.
  void ReadSettings();
  // The help window at `context`, unless one is open. False when the help file could not
  // be opened.
  bool ShowHelp(uint16_t context);

  bool HelpInUse = false;
  TDialog* SettingsWindow = nullptr;
  TDialog* PasswordWindow = nullptr;
  TDialog* EncodingWindow = nullptr;
  TDialog* DecodingWindow = nullptr;
  TDialog* VerifyWindow = nullptr;
  TDialog* AboutWindow = nullptr;
  TDialog* OverwriteWindow = nullptr;  // only while a question is open
  TDialog* ErasingWindow = nullptr;
  TDialog* KeyWindow = nullptr;  // while the key of a sealed container is derived
  TCheckBoxes* EraseCheckBox = nullptr;
  TCheckBoxes* HighSecurityCheckBox = nullptr;
  TRadioButtons* EraseMethodButtons = nullptr;
  TRadioButtons* FormatButtons = nullptr;  // the container the next encode writes
  TNameInputLine* OriginalInput = nullptr;
  TNameInputLine* EncryptedInput = nullptr;
  TNameInputLine* DecryptedInput = nullptr;
  TButton* EncryptButton = nullptr;
  TButton* DecryptButton = nullptr;
  TButton* PasswordButton = nullptr;
  THistory* LastHistory = nullptr;

  // False until the construction is done; the erase-method rule waits for it.
  bool ConstructionDone = false;
  // The erase check box's value when the radio buttons were last inserted or removed.
  uint8_t EraseMethodsShown = 0;

  // The direct screen writes of the password fields and the progress bars, in white on
  // blue, and the bell.
  Crt DirectScreen;
  // The block buffers of the runs' file access.
  std::unique_ptr<FileBuffer> ReadBuffer;
  std::unique_ptr<FileBuffer> WriteBuffer;
  // The entries of the password windows.
  PasswordEntries Entries;
  // What the runs work with: their counters, the file services, the shell's answers and
  // the secure erase.
  RunCounters Counters;
  OsFileSystem Files;
  EncoderRunShell RunHost{*this};
  std::unique_ptr<FileEraser> Eraser;
  std::unique_ptr<RunContext> Runs;

  JobSettings& Settings() { return settings_; }
  CipherState<Extended>& Cipher() { return cipher_; }

 private:
  SettingsWindowViews SettingsViews() const;
  void ChooseInto(TNameInputLine* input);
  void View(const std::string& name);

  JobSettings& settings_;
  CipherState<Extended>& cipher_;
  std::vector<std::string> helpFiles_;
};

}  // namespace wex
