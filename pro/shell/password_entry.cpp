/*
 * Takes a password twice by reading keys directly and drawing asterisks over a window. AskPassword
 * reads the first entry, then the second, and passes equal ones through AcceptPassword to key
 * setup; the settings change only after that succeeds. Both entries live in the caller's
 * PasswordEntries: the first is wiped on the way out, the second is left in place.
 */
#include "pro/shell/password_entry.h"

#include <algorithm>

#include "engine/secure_wipe.h"
#include "platform/screen/crt.h"
#include "vision/controls/message_box.h"
#include "vision/controls/static_text.h"
#include "vision/desktop.h"
#include "vision/dialog.h"
#include "vision/program.h"

namespace wex {

namespace {

constexpr uint8_t kKeyBackspace = 8;
constexpr const char* kKeyHelp = "| <Return> = OK,<ESC> = Cancel |";

TDialog* EntryWindow(const TRect& bounds, const char* title, const TRect& captionBounds,
                     const char* caption) {
  auto* window = new TDialog(bounds, title);
  window->Insert(new TStaticText(TRect(5, 6, 42, 7), kKeyHelp));
  window->Insert(new TStaticText(captionBounds, caption));
  // No events are processed while an entry is read, so a close icon would not respond.
  window->Flags &= uint8_t(~wfClose);
  return window;
}

// The field for an entry of `length` characters, and the cursor behind its last asterisk.
void ShowEntry(Crt& screen, int column, int line, std::size_t length) {
  constexpr char kMoreToTheLeft = '\x11';  // ◄
  const std::size_t shown = std::min(length, kPasswordVisibleCells);
  // Cell 0 holds the arrow or a blank, cells 1 to 30 the asterisks, and cell 31 stays free for the
  // cursor. Writing the whole field also removes the last asterisk after Backspace. A 40-character
  // entry shows the arrow and 30 asterisks.
  std::string field(kPasswordFieldWidth, ' ');
  if (length > kPasswordVisibleCells) field[0] = kMoreToTheLeft;
  field.replace(1, shown, shown, '*');
  screen.GotoXY(column - 1, line);
  screen.Write(field);
  screen.GotoXY(column + int(shown), line);
}

// Overwrites the characters in place before the text is emptied, so that no copy of an
// entry stays readable in the string's storage.
void Wipe(std::string& text) {
  SecureFill(text.data(), text.size(), 0);
  text.clear();
}

}  // namespace

TDialog* BuildPasswordWindow() {
  return EntryWindow(TRect(14, 7, 57, 16), "  Password  ", TRect(14, 2, 32, 3), "Enter password :");
}

// Stands one column right of and one line below the first window, as the kVerify positions do
// against the kPassword ones; a window moved alone would leave its field behind.
TDialog* BuildVerifyWindow() {
  return EntryWindow(TRect(15, 8, 58, 17), "  Password verifikation  ", TRect(13, 2, 32, 3),
                     "Re-enter password :");
}

uint8_t ReadPassword(TDialog& window, std::string& text, int column, int line, Crt& screen) {
  DeskTop->Insert(&window);
  // The terminal draws its own mouse pointer: the program has none to hide meanwhile.
  Wipe(text);
  // Room for the longest entry from the start: appending never moves the characters.
  text.reserve(kPasswordEntryLength + 1);
  ShowEntry(screen, column, line, 0);
  uint8_t c;
  do {
    c = screen.ReadKey();
    if (c > 31 && text.size() < kPasswordEntryLength) {
      text.push_back(char(c));
      ShowEntry(screen, column, line, text.size());
    } else if (c != kKeyBackspace && c != kKeyReturn && c != kKeyEsc) {
      // Also reached by a printable character once 255 are held; Backspace on an empty entry stays
      // silent.
      screen.Write("\a");
    }
    if (c == kKeyBackspace && !text.empty()) {
      text.back() = '\0';
      text.pop_back();
      ShowEntry(screen, column, line, text.size());
    }
  } while (c != kKeyReturn && c != kKeyEsc);
  DeskTop->Delete(&window);
  // Esc does not clear the text, so the caller has to go by the key.
  return c;
}

bool AcceptPassword(const std::string& password, JobSettings& settings,
                    CipherState<Extended>& cipher) {
  return TakeKeySetupResult(SetupKey(cipher, password), password, settings);
}

bool TakeKeySetupResult(KeySetupResult result, const std::string& password, JobSettings& settings) {
  if (result != KeySetupResult::kKeySet) {
    MessageBox(
        "  This password cannot be used,"
        "\r"
        "  please choose another one.",
        mfError | mfOKButton);
    return false;
  }
  // The password may be the settings' own string, which the wipe would destroy before it was
  // copied. Otherwise the old characters are zeroed first, since an assignment may leave them in
  // storage.
  if (&password != &settings.Password) {
    SecureFill(settings.Password.data(), settings.Password.size(), 0);
    settings.Password = password;
  }
  settings.PasswordSet = true;
  return true;
}

uint8_t AskPassword(TDialog& passwordWindow, TDialog& verifyWindow, PasswordEntries& entries,
                    Crt& screen, JobSettings& settings, CipherState<Extended>& cipher) {
  uint8_t last =
      ReadPassword(passwordWindow, entries.First, kPasswordColumn, kPasswordLine, screen);
  if (last == kKeyReturn && !entries.First.empty()) {
    last = ReadPassword(verifyWindow, entries.Second, kVerifyColumn, kVerifyLine, screen);
    if (last == kKeyReturn) {
      if (entries.First == entries.Second)
        AcceptPassword(entries.Second, settings, cipher);
      else
        MessageBox("    Inputs not identical !!", mfError | mfOKButton);
    }
  }
  Wipe(entries.First);
  // Return is also the result when the entries differ or the key is refused, so it does not prove
  // that a key was set.
  return last;
}

}  // namespace wex
