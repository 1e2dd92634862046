#pragma once
// Starting another program and the program's own name.
#include <string>
#include <string_view>
#include <vector>

namespace wex {

struct ProgramResult {
  int error = 0;        // 0, or the errno value of a program that could not be started
  int exitStatus = -1;  // the program's exit status; 128 + the signal that ended it
};

// Starts the program directly, not through a shell: `cp437Program` is its path (a name
// without "/" is in the current directory; the search path is not used), and
// `cp437Argument` its single argument, passed as it is (none when empty). Waits until the
// program ends. The caller hands the terminal over first (Backend::Suspend). While the
// program runs, this program ignores the terminal's interrupt and quit keys, which are the
// child's to act on.
ProgramResult RunProgram(std::string_view cp437Program, std::string_view cp437Argument);
// The same with any number of arguments (empty ones included).
ProgramResult RunProgram(std::string_view cp437Program,
                         const std::vector<std::string>& cp437Arguments);

// The file of the program `utf8Name` along PATH: a regular file that can run, in the first
// of PATH's absolute directories that has one. An empty or relative PATH entry (the current
// directory) is never searched, so that a file planted there is never taken; a name with
// "/" is taken as it is. Empty when there is none.
std::string SearchPath(std::string_view utf8Name);

// The program's own file name from argv[0], without its directory, in code page 437.
std::string ProgramName(const char* argv0);

// The absolute path (UTF-8) of the program's own file with every symbolic link resolved:
// the system's record of the running program, else argv[0] (a name without "/" looked up
// along PATH). Empty when neither tells it.
std::string OwnProgramFile(const char* argv0);

}  // namespace wex
