#pragma once
// Questions on the controlling terminal (/dev/tty) while standard input or output is
// redirected: a line typed with the echo off, for a password. The echo comes back when the
// answer is in, and on SIGINT, SIGTERM, SIGHUP and SIGQUIT before the signal takes its
// usual course; while the program is stopped (Ctrl+Z) the shell has it, and it is off
// again when the program goes on (fg).
#include <string>
#include <string_view>

namespace wex {

class TerminalPrompt {
 public:
  TerminalPrompt() = default;
  TerminalPrompt(const TerminalPrompt&) = delete;
  TerminalPrompt& operator=(const TerminalPrompt&) = delete;
  ~TerminalPrompt();

  // Opens the controlling terminal; false when the program has none.
  bool Open();

  // Writes `prompt` (UTF-8), reads one line without echo into `line` (without its line
  // end; at most `limit` bytes kept) and ends the prompt's line. False when the terminal
  // gave no line (its input ended or failed).
  bool ReadHidden(std::string_view prompt, std::string& line, std::size_t limit);

  // Writes a line (UTF-8) on the terminal.
  void WriteLine(std::string_view text);

 private:
  int fd_ = -1;
};

}  // namespace wex
