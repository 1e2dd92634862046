#pragma once
// wexpro's windowed session, TEncoderApp with its settings window, its menus, dialogs and
// runs, fed with terminal input that came from outside through the key decoder, over an
// in-memory file system whose files (a container that came from outside among them) and
// input/output failures are chosen by the input. The session starts in an empty current
// directory (the file dialog lists it); a viewer is never started (the session ends where
// it would start), and an input/output failure ends the session as it ends the program.
// Returns what went wrong:
// - the session did not end once the input was used up and the closing events (a mouse
//   button let go, Esc, Alt+X) came over and over;
// - a run refused, or a decode whose password the container's check bytes refuse, changed
//   any file;
// - a run changed a file that is neither its source nor its output (nor the erase's
//   discarded name after an erase);
// - a run put under its output name anything but the container of the original under the
//   run's key (an encode) or the container's body deciphered under it (a decode), or
//   replaced an existing file whose overwrite was not confirmed;
// - the source was changed or lost other than by the erase that was asked for, after a run
//   that completed and left its whole output.
//
// Input (session_input.h): settings (bits 0 and 1: the command line's command, none, -c or
// -d; bit 2: the command line gives the password "secret"; bits 3 and 4: the erase and high
// security boxes start ticked; bit 5: an existing NOTES.TXT; bit 6: a terminal without
// colours; bit 7: LINK.TXT is a second name of the original), the failures (each with EIO),
// the container (WEXILED!.WEX), the terminal input. WEXILED!.TXT is the original.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

struct WindowedSessionResult {
  std::vector<std::string> Violations;
  int Runs = 0;     // encode and decode runs started
  int Outputs = 0;  // outputs they committed
  bool ViewerRefused = false;
  bool EndedByIoFailure = false;
};

WindowedSessionResult CheckWindowedSession(std::span<const uint8_t> input);

}  // namespace wex::fuzz
