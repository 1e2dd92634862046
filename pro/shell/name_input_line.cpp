/*
 * Hands back in full a name that was cut to its line's length, provided the text shown still
 * equals its first MaxLen characters.
 */
#include "pro/shell/name_input_line.h"

namespace wex {

void TNameInputLine::SetName(const std::string& name) {
  const std::size_t fits = std::size_t(MaxLen);
  Data = name.substr(0, fits);
  whole_ = name.size() > fits ? name : std::string();
}

std::string TNameInputLine::Name() const {
  if (!whole_.empty() && Data == std::string_view(whole_).substr(0, std::size_t(MaxLen)))
    return whole_;
  return Data;
}

}  // namespace wex
