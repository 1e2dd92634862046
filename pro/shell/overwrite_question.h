#pragma once
// The "  Warning  " question of ConfirmOverwrite for a file name already in use; the
// application builds it anew for each question and releases it when it closes.
#include <cstdint>
#include <string>

namespace wex {

class TDialog;

// The longest name shown whole; a longer one is shown as "..." and its last 64 characters.
inline constexpr std::size_t kOverwriteNameLength = 67;

// The name as the question shows it.
std::string ShownOverwriteName(const std::string& name);

// The question's window for `name`, with "Yes, ~o~verwrite" (cmOK) and "No, ~a~bort"
// (cmCancel). The button that keeps the file is the default and has the focus, so that
// Enter never destroys a file: overwriting is chosen with Alt+O, "o", a click, or Tab and
// Enter.
TDialog* BuildOverwriteWindow(const std::string& name);

}  // namespace wex
