#pragma once
// What wexpro writes to the console before its windowed screen exists: the banner and the
// usage text.
#include <string>
#include <string_view>

#include "platform/console/console_writer.h"

namespace wex {

// The program's own file name (with extension) from the path it was started under.
std::string ProgramFileName(std::string_view startPath);

// The product line ending in column 59 and the "=" line ending in column 60, in the
// console's current colour.
void WriteBanner(ConsoleWriter& console);

// The usage text with `programName` in its first line and in the example; returns the exit
// code of a shown usage text.
int ShowUsage(ConsoleWriter& console, std::string_view programName);

}  // namespace wex
