/*
 * Folds a text to one line: a run of blanks is only noted, and becomes one blank when the next
 * other character arrives, so none can trail.
 */
#include "pro/headless/message_line.h"

namespace wex {

std::string FoldMessage(std::string_view text) {
  std::string line;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\r' || c == '\n') {
      blank = true;
      continue;
    }
    if (blank && !line.empty()) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

}  // namespace wex
