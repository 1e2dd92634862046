#pragma once
// Console output before the windowed screen exists: code page 437 text in one of the 16
// standard text colours, written to standard output (or standard error) as UTF-8. Colours
// are sent as ANSI escape sequences only when the output is a terminal; redirected output
// stays plain. A writer may begin every line with a prefix of its own (the program's name,
// for error lines).
#include <cstdint>
#include <string>
#include <string_view>

namespace wex {

enum class ConsoleStream { kOutput, kError };

class ConsoleWriter {
 public:
  // Text written in the console's current colour, without a colour of its own.
  static constexpr int kCurrentColour = -1;

  // Writes to standard output; colours when it is a terminal.
  ConsoleWriter();
  // Writes to the stream, each line beginning with `linePrefix` (UTF-8).
  explicit ConsoleWriter(ConsoleStream stream, std::string linePrefix = {});
  // Collects the UTF-8 output in `sink` instead, coloured when `ansi` is true.
  ConsoleWriter(std::string& sink, bool ansi, std::string linePrefix = {});

  // `colour` is 0..15 or kCurrentColour.
  void Write(std::string_view cp437, int colour = kCurrentColour);
  void WriteLine(std::string_view cp437 = {}, int colour = kCurrentColour);

  bool Ansi() const { return ansi_; }

 private:
  void Emit(std::string_view utf8);
  void Flush();

  std::string* sink_ = nullptr;
  bool toError_ = false;
  bool ansi_ = false;
  std::string linePrefix_;
  bool atLineStart_ = true;
};

}  // namespace wex
