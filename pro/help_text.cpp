/*
 * Writes the help and version texts line by line to the console it is given. The help is a fixed
 * table printed below three usage lines that are put together at run time, because only those
 * contain the program's name. The defaults, exit codes and container versions in the texts are
 * plain literals, not taken from the constants the program works with, so a change to one of those
 * needs the same change here.
 */
#include "pro/help_text.h"

#include <array>

#include "program_version.h"

namespace wex {
namespace {

// Below the three usage lines; every line fits in 79 columns.
constexpr std::array<std::string_view, 56> kHelpLines = {
    "Encodes a file under a password into a container and decodes it again.",
    "Without -c or -d it opens its window on the terminal (F1: help).",
    "An option is - or / and a letter, its value written straight after it",
    "(-oletter.txt, \"-omy letter.txt\"); a later option overrides an earlier one.",
    "",
    "Files:",
    "  -oFILE           the original (default WEXILED!.TXT)",
    "  -yFILE           the container (default WEXILED!.WEX); a name part \"*\"",
    "                   (-y*.wex, -yout/*.wex) takes the original's file name with",
    "                   its last extension replaced (under --legacy: its name up to",
    "                   the first dot, cut to 8 characters)",
    "  -eFILE           the decoded file (default: the name stored in the container,",
    "                   in the container's directory); \"*\" as for -y",
    "  -vPROGRAM        the viewer of the View menu (default $PAGER, else less);",
    "                   a name without \"/\" is looked up on PATH only",
    "  A FILE \"-\" is a standard stream: -o- reads standard input, -y- writes the",
    "  container to standard output (-c) or reads it from standard input (-d),",
    "  -e- writes the decoded file to standard output; such a run opens no window.",
    "",
    "Runs:",
    "  -c               encode the original into the container now, then end",
    "  -d               decode the container now, then end",
    "  -x, -x0, -xs     after a successful run erase the file it read: plainly,",
    "                   after a pass of zeros, or after 7 passes of DoD 5220.22-M",
    "  --legacy         write a Wexil 2.1 container instead of a sealed one (older",
    "                   builds read it; it does not resist a determined attacker)",
    "  --high-security  encode in high security mode: a sealed container with a key",
    "                   cost of 1 GiB and 4 passes instead of 256 MiB and 3; a Wexil",
    "                   2.1 container without check bytes and checksum",
    "  --force          without a terminal: overwrite an existing output, and go on",
    "                   after the warnings about another version or no container",
    "",
    "Password (the last of these counts; without one a run asks on the terminal):",
    "  -pPASSWORD       the password (others may see it in the process list)",
    "  -p               the password from the environment variable PWORD",
    "  --password-fd=N  the first line read from the open file descriptor N",
    "  --password-file=FILE",
    "                   the first line of FILE",
    "",
    "Information:",
    "  -h, -?           the usage text of Wexil! 2.0 pro (exit status 1)",
    "  --help           this text",
    "  --version        the version and the container versions",
    "",
    "Exit status: 0 done; 1 usage text shown; 2 unknown option; 3 invalid option;",
    "4 more than one of -c and -d; 5 no usable password; 6 refused or not started;",
    "7 aborted with Esc; 8 wrong password, nothing written; 9 container altered;",
    "100 a read failed; 101 a write failed; 102 another input/output failure;",
    "129 to 143 ended by the signal 1 to 15 (128 + signal); 255 no co-processor.",
    "",
    "Examples:",
    "  wexpro -c -oletter.txt -y*.wex --password-file=key",
    "  tar c docs | wexpro -c -o- -y- --password-fd=3 3<key >docs.wex",
    "  wexpro -d -y- -e- --password-fd=3 3<key <docs.wex | tar x",
    "",
    "The manual page wexpro(1) says more, also about the container formats.",
};

}  // namespace

void WriteHelp(ConsoleWriter& console, std::string_view programName) {
  // The copy is needed because operator+ does not join a string literal and a string_view.
  const std::string name(programName);
  console.WriteLine("Usage: " + name + " [options]");
  // The seven blanks are as wide as "Usage: ", so the three program names stand below each other.
  // With the name "wexpro" this line is 7 + 6 + 31 = 44 columns wide; a longer name widens it,
  // since nothing here wraps or cuts.
  console.WriteLine("       " + name + " -c [-oFILE] [-yFILE] [options]");
  console.WriteLine("       " + name + " -d [-yFILE] [-eFILE] [options]");
  // Prints as many lines as the array's declared size, 56. A line added to the table without
  // raising that number does not compile; a line removed without lowering it leaves an empty
  // string_view at the end, which is written as one more line.
  for (const std::string_view line : kHelpLines) console.WriteLine(line);
}

// For the name "wexpro" the first line starts with "wexpro (Wexil!) " and ends with
// kProgramVersion, so a new program version needs no edit here.
void WriteVersion(ConsoleWriter& console, std::string_view programName) {
  console.WriteLine(std::string(programName) + " (Wexil!) " + std::string(kProgramVersion));
  // Unlike the line above, this one is fixed text: a new container version must be entered by
  // hand, here and in the help table.
  console.WriteLine("containers: writes 3.0 (sealed, default) and 2.1 (--legacy); reads both");
}

}  // namespace wex
