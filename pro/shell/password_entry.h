#pragma once
// Password entry: the "  Password  " and "  Password verifikation  " windows, whose field
// is drawn by direct writes onto the text screen while the keyboard is read directly (no
// events are processed meanwhile), and the two-step entry that sets up the key only when
// both entries are equal.
#include <cstdint>
#include <string>

#include "engine/cipher_state.h"
#include "engine/job_settings.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"

namespace wex {

class Crt;
class TDialog;

// The longest entry, as long as any password may be; further printable characters only
// sound the bell.
inline constexpr std::size_t kPasswordEntryLength = 255;
// The field: 32 cells from one column left of the first asterisk. It shows at most 30
// asterisks; a longer entry scrolls within them, the last 30 characters in view and a "◄"
// in the cell before them telling that more stand to the left.
inline constexpr int kPasswordFieldWidth = 32;
inline constexpr std::size_t kPasswordVisibleCells = 30;
// Screen positions (1-based) of the first asterisk in each window.
inline constexpr int kPasswordColumn = 21;
inline constexpr int kPasswordLine = 13;
inline constexpr int kVerifyColumn = 22;
inline constexpr int kVerifyLine = 14;

inline constexpr uint8_t kKeyReturn = 13;
inline constexpr uint8_t kKeyEsc = 27;

TDialog* BuildPasswordWindow();
TDialog* BuildVerifyWindow();

// Shows the window on the desktop, takes one entry into `text` with its asterisks from
// (column, line) on, removes the window and returns the key that ended it (Return or Esc).
// The field and the bell go through `screen`, whose text attribute is the field's colour.
uint8_t ReadPassword(TDialog& window, std::string& text, int column, int line, Crt& screen);

// Sets up the key of `password` and takes the result as TakeKeySetupResult does. True when
// the key was set.
bool AcceptPassword(const std::string& password, JobSettings& settings,
                    CipherState<Extended>& cipher);

// After key setup on `password`: a key that was set makes it the settings' password with
// PasswordSet true; an unusable password is told in an error box and changes nothing (the
// previous key stays in force). True when the key was set.
bool TakeKeySetupResult(KeySetupResult result, const std::string& password, JobSettings& settings);

// The entries of the two windows; the second stays until a run blanks it.
struct PasswordEntries {
  std::string First;
  std::string Second;
};

// The whole entry: the first window, then (unless it ended with Esc or was empty) the
// second; equal entries set up the key through AcceptPassword, different ones give
// "    Inputs not identical !!". Returns the last key read in a window.
uint8_t AskPassword(TDialog& passwordWindow, TDialog& verifyWindow, PasswordEntries& entries,
                    Crt& screen, JobSettings& settings, CipherState<Extended>& cipher);

}  // namespace wex
