#pragma once
// Showing help: the call a program makes to open the help window.
#include <cstdint>
#include <string>

namespace wex {

// Reads the help file at `helpFilePath` (a path of the file system) and, when it could be
// opened, runs a THelpWindow on it at `context` modally in the application and returns
// true once the window is closed. Returns false, showing nothing, when the file could not
// be opened (the program tells the user in its own words) or there is no application.
bool RunHelpWindow(const std::string& helpFilePath, uint16_t context);

}  // namespace wex
