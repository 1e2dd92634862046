#pragma once
// ReportOpenError: tells the user that a file cannot be opened, and why.
#include <string>

namespace wex {

// The error box "  Error opening file:", an empty line, the name in double quotes and, on
// the next line, the system's reason in parentheses (none for an `error` of 0); returns
// when it is closed. A name too long for the standard box gets a wider one. A name that
// stands for a file whose real name code page 437 cannot write (its characters read "?")
// is named with "contains characters that this program cannot use." instead.
void ReportOpenError(const std::string& name, int error = 0);

}  // namespace wex
