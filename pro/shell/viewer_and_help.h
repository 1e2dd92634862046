#pragma once
// The external viewer, the file chooser and the help window of wexpro.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wex {

class Crt;

// The help file's name; it is looked for in the current directory, then beside the
// program's own file, then in ../share/wexil/ from there.
inline constexpr const char* kHelpFileName = "wexil21e.hlp";

// The wildcard the file chooser starts with for `name`: "*" and the name's extension part
// ("*" alone when it has none; "*.*" for "*.*").
std::string FileChooserWildcard(const std::string& name);

// Lets the user pick a file in the file dialog "Choose file", starting with the files that
// match the name's extension; on OK the name becomes the chosen file's full path (at most
// 79 characters, and at most maxLength). True when a file was chosen; a cancelled choice
// leaves the name as it was.
bool ChooseFile(std::string& name, std::size_t maxLength);

// Shows the file in the viewer `viewerName` when `viewerNamed` (-v or the viewer chooser
// named it; without a "/" it is looked up along PATH only), else in the default viewer
// (PAGER's program, else less); "*.*" lets the user choose the file first.
// The viewer and the file must exist (else an error box says which is missing); the
// screen is saved, cleared in the colours of `screen`, handed to the viewer, which is
// started directly with the name as its last argument, and restored when it ends. A
// viewer that cannot be started is not reported.
void ViewFile(std::string name, const std::string& viewerName, bool viewerNamed, Crt& screen);

// The places the help file is looked for, in order: the current directory, the directory
// of the program's own file `programFile` (UTF-8, absolute, symbolic links resolved), and
// share/wexil/ beside that directory (an installation under any prefix). File system
// paths, not code page 437. Only the current directory without a program file.
std::vector<std::string> HelpFileCandidates(const std::string& programFile);

// Shows the help window at `context` on the first of `candidates` that can be opened, and
// returns when it is closed. False when no help file could be opened: "Could not open
// help file." has then been shown.
bool ShowHelp(uint16_t context, const std::vector<std::string>& candidates);

}  // namespace wex
