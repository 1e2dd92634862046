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

// The question's window for `name`, with "Yes, ~o~verwrite" (cmOK, the default button and
// the focused one) and "No, ~a~bort" (cmCancel).
TDialog* BuildOverwriteWindow(const std::string& name);

}  // namespace wex
