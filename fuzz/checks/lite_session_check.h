#pragma once
// The text edition's whole session, in either build (wexlite87's Extended, wexlite's
// Real48), driven by terminal input that came from outside: the main screen, the two name
// changes, encode, decode and view, over an in-memory file system whose files (a container
// that came from outside among them) and input/output failures are chosen by the input.
// Returns what went wrong:
// - a run changed a file other than its output (an encode's container, a decode's file);
// - an encode left under the container's name anything but the container of the original
//   under the key set up for the run, in the edition's format;
// - a decode whose password the container's check bytes refuse changed any file, or a
//   decode left under its output name anything but the container's body deciphered under
//   the key;
// - the session did not end once the input was used up and the keys Return, "a", "n", "0"
//   came over and over.
//
// Input (session_input.h): settings (bit 0: wexlite instead of wexlite87; bits 1 to 4: the
// original WEXILED!.TXT, the container under the edition's default name, a file NOTES.TXT,
// a second name SAME.TXT of the original exist; bit 5: the viewer is found; bits 6 and 7:
// the error the planned failures give), the failures, the container, the terminal input.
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
