#include "platform/terminal/runtime_exit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_restore.h"
#include "platform/text/cp437.h"

namespace wex {

void RuntimeErrorExit(int code, std::string_view line) {
  RestoreTerminal();
  std::string text = Cp437ToUtf8(line);
  if (text.empty() || text.back() != '\n') text += '\n';
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace wex
