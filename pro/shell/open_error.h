#pragma once
// ReportOpenError: tells the user that a file cannot be opened.
#include <string>

namespace wex {

// The error box "  Error opening file:", an empty line and the name in double quotes;
// returns when it is closed.
void ReportOpenError(const std::string& name);

}  // namespace wex
