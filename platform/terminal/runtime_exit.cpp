/*
 * Sends the last line of a failing program: the stored name and the message are joined, then
 * written once the terminal is restored.
 */
#include "platform/terminal/runtime_exit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_restore.h"
#include "platform/text/cp437.h"

namespace wex {

namespace {
std::string& ProgramPrefix() {
  static std::string prefix;
  return prefix;
}
}  // namespace

void SetRuntimeErrorProgram(std::string_view utf8Name) {
  ProgramPrefix() = utf8Name.empty() ? std::string() : std::string(utf8Name) + ": ";
}

void RuntimeErrorExit(int code, std::string_view line) {
  RestoreTerminal();
  std::string text = ProgramPrefix() + Cp437ToUtf8(line);
  if (text.empty() || text.back() != '\n') text += '\n';
  // Buffered standard output goes out first, so that it precedes the error line.
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace wex
