#pragma once
// A help file that came from outside, read and shown: the file is opened, every topic its
// index names (and a few contexts it may not name) is looked up, laid out at several widths
// and shown in the help window at several sizes, with its references selected and followed.
// Returns what went wrong: a layout whose places do not fit its lines, or a window that drew
// outside its bounds. Crashes and undefined behaviour are the sanitizers' to find.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

std::vector<std::string> CheckHelpFile(std::span<const uint8_t> input);

}  // namespace wex::fuzz
