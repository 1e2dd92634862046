#pragma once
// A help source that came from outside, compiled, and the help file read back by the help
// file reader. Returns what went wrong:
// - a compilation that fails without an error message, or succeeds with one, or gives a
//   message not in the "Error:" / "Warning:" form with the source's name and line;
// - a help file that the reader cannot open, or that lacks the topic of a symbol;
// - a topic larger than a topic may be, or a cross reference that points outside its
//   topic's text, to a context the file lacks, or that the help window cannot place.
// The help file is then read and shown as any help file is (CheckHelpFile).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

std::vector<std::string> CheckHelpCompiler(std::span<const uint8_t> input);

}  // namespace wex::fuzz
