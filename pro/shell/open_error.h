#pragma once
// ReportOpenError: tells the user that a file cannot be opened.
#include <string>

namespace wex {

// The error box "  Error opening file:", an empty line and the name in double quotes;
// returns when it is closed. A name that stands for a file whose real name code page 437
// cannot write (its characters read "?") is named with "contains characters that this
// program cannot use." instead.
void ReportOpenError(const std::string& name);

}  // namespace wex
