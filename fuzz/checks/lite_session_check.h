#pragma once
// The text edition's whole session, in either build (wexlite87's Extended, wexlite's
// Real48), driven by terminal input that came from outside: the main screen, the two name
// changes, encode, decode and view, over an in-memory file system whose files (a container
// that came from outside among them) and input/output failures are chosen by the input.
// Returns what went wrong:
// - a run changed a file other than its output (an encode's container, a decode's file);
// - an encode left under the container's name anything but the container of the original
//   under the run's password and key, in the format the run chose (sealed, or Wexil 2.1 in
//   the edition's arithmetic);
// - a decode changed any file when the run's password does not open the container (the
//   check bytes of a Wexil 2.1 container refuse it, or a sealed container does not open
//   whole), or left under its output name anything but the container's body;
// - the session did not end once the input was used up and the keys Return, "a", "n", "0"
//   came over and over.
//
// Input (session_input.h): settings (bit 0: wexlite instead of wexlite87; bits 1 to 4: the
// original WEXILED!.TXT, the container under the edition's default name, a file NOTES.TXT,
// a second name SAME.TXT of the original exist; bit 5: the viewer is found; bits 6 and 7:
// the error the planned failures give), more settings (bit 0: a terminal of 24 rows), the
// failures, the container, the terminal input. A sealed container whose key would cost more
// than the fuzzed cost is left out; new ones are sealed at the least cost.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

inline constexpr const char* kLiteOriginalName = "WEXILED!.TXT";

struct LiteSessionResult {
  std::vector<std::string> Violations;
  int Encodes = 0;  // runs that wrote their output
  int Decodes = 0;
};

LiteSessionResult CheckLiteSession(std::span<const uint8_t> input);

}  // namespace wex::fuzz
