#pragma once
// Console output before the windowed screen exists: code page 437 text in one of the 16
// standard text colours, written to standard output as UTF-8. Colours are sent as ANSI
// escape sequences only when the output is a terminal; redirected output stays plain.
#include <cstdint>
#include <string>
#include <string_view>

namespace wex {

class ConsoleWriter {
 public:
  // Text written in the console's current colour, without a colour of its own.
  static constexpr int kCurrentColour = -1;

  // Writes to standard output; colours when it is a terminal.
  ConsoleWriter();
  // Collects the UTF-8 output in `sink` instead, coloured when `ansi` is true.
  ConsoleWriter(std::string& sink, bool ansi);

  // `colour` is 0..15 or kCurrentColour.
  void Write(std::string_view cp437, int colour = kCurrentColour);
  void WriteLine(std::string_view cp437 = {}, int colour = kCurrentColour);

  bool Ansi() const { return ansi_; }

 private:
  void Emit(std::string_view utf8);

  std::string* sink_ = nullptr;
  bool ansi_ = false;
};

}  // namespace wex
