#pragma once
// Running the file dialog: the call a program makes to let the user choose a file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vision/file_dialog/file_dialog_commands.h"

namespace wex {

// Runs a TFileDialog modally on the desktop, listing the current directory (or the
// wildcard's own directory) with `wildCard`, and returns the chosen path, at most
// `maxResultLen` characters (see TFileDialog), or nothing when the dialog was cancelled
// or there is no desktop.
std::optional<std::string> RunFileDialog(std::string_view wildCard, std::string title,
                                         std::string inputName, uint8_t historyId, int maxResultLen,
                                         uint16_t options = fdOKButton);

}  // namespace wex
