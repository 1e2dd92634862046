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
// - a run refused, or a decode whose password does not open the container (the check bytes
//   of a Wexil 2.1 container refuse it, or a sealed container does not open whole), changed
//   any file;
// - a run changed a file that is neither its source nor its output (nor the erase's
//   discarded name after an erase);
// - a run put under its output name anything but the container of the original in the
//   format it chose under the run's password and key (an encode) or the container's body (a
//   decode), or replaced an existing file whose overwrite was not confirmed;
// - the source was changed or lost other than by the erase that was asked for (whole, or
//   until a step of it failed), after a run that completed and left its whole output.
//
// Input (session_input.h): settings (bits 0 and 1: the command line's command, none, -c or
// -d; bit 2: the command line gives the password "secret"; bits 3 and 4: the erase and high
// security boxes start ticked; bit 5: an existing NOTES.TXT; bit 6: an existing file named
// "-"; bit 7: LINK.TXT is a second name of the original), more settings (bit 0: a terminal
// of 24 rows; bit 1: --legacy, the format control starts on Wexil 2.1; bit 2: a terminal
// without colours), the failures (each with EIO), the container (WEXILED!.WEX), the
// terminal input. WEXILED!.TXT is the original. A sealed container whose key would cost
// more than the fuzzed cost is left out; new ones are sealed at the least cost.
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
