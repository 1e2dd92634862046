#pragma once
// The command line of the help compiler:
//   wexhc <help source> [<help file>]
// The help file defaults to the source's name with the extension ".hlp". Messages go to
// `err`. The help file is written only when the compilation succeeds, and then in one piece
// (written beside it under a temporary name and renamed), so a failed run leaves no partial
// file behind.
#include <ostream>
#include <string>
#include <vector>

namespace wex {

// Exit codes: 0 compiled, 1 an error in the source or in reading or writing a file, 2 wrong
// command line.
int RunHelpCompiler(const std::vector<std::string>& args, std::ostream& err);

}  // namespace wex
