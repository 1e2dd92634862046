#pragma once
// Splits coloured console output into the text of each line and, apart, one colour mark per
// character ('0'..'9', 'A'..'F' for the 16 text colours, '.' for the current colour), so that
// tests compare text and colours separately.
#include <string>
#include <vector>

namespace wex::testing {

struct AnsiGrid {
  std::vector<std::string> text;
  std::vector<std::string> colours;
};

AnsiGrid ParseAnsi(const std::string& output);

}  // namespace wex::testing
