#pragma once
// A batch run of wexpro without a screen, as the program's entry runs it, on a command line,
// a PWORD, a container and a password that came from outside: in a fresh directory of the
// real file system (scratch_directory.h) that is the current directory, with standard input
// and output taken over by pipes, the password asked for answered or not as the input
// chooses. The names the command line gives are kept inside the run's directory (a leading
// "/" is dropped, ".." becomes "._"), and --password-fd reads a pipe holding the password
// line (or standard input for 0). Returns what went wrong:
// - anything created, changed or removed outside the run's directory;
// - a temporary output (".wexil-" and six letters or digits, not a name the command line
//   gave) left behind;
// - exit code 8 (wrong password) with any change in the directory or bytes on standard
//   output;
// - a run that did not succeed (any exit code but 0, 9 and 102) and changed the directory;
// - the file the run read (the original of an encode, the container of a decode) changed
//   or gone after anything but a successful run that erased it.
//
// Input: a byte of settings (bit 0: the container's bytes also come on standard input;
// bits 1 and 2: the asked password is none, "secret", "wrong" or empty; bits 3 to 6: the
// directory also holds an existing OUT.TXT, a symbolic link LINK.TXT to a file outside,
// a file named "-", a directory sub holding IN.TXT), two bytes of the container's length
// (least significant first), the container (the directory's BOX.WEX), then the PWORD value
// (or, when it starts with byte 1, no PWORD) and the arguments, each after a 0 byte. The
// directory holds NOTES.TXT and pw.txt (the line "secret") besides. A sealed container whose
// key would cost more than the fuzzed cost is left out; new ones are sealed at the least cost.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wex::fuzz {

struct HeadlessBatchResult {
  int ExitCode = -1;
  bool Windowed = false;  // the command line would start the windowed program
  std::string Output;     // what went to standard output
  std::string Errors;     // the lines of standard error
  std::vector<std::string> Violations;
};

HeadlessBatchResult CheckHeadlessBatch(std::span<const uint8_t> input);

// The input for a run.
std::vector<uint8_t> HeadlessBatchInput(uint8_t settings, const std::vector<uint8_t>& container,
                                        std::string_view pword,
                                        const std::vector<std::string>& arguments);

}  // namespace wex::fuzz
