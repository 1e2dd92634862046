#pragma once
// A message box's text as one line: its line breaks and the blanks that centre it by hand
// folded into single blanks, none at either end.
#include <string>
#include <string_view>

namespace wex {

std::string FoldMessage(std::string_view text);

}  // namespace wex
