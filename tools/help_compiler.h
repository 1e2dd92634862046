#pragma once
// The help compiler: turns a help source into the bytes of a help file.
//
// Source syntax. The source is UTF-8 (converted to code page 437), lines end in LF or CR LF;
// a CR inside a line becomes "?" with a warning, as a character code page 437 lacks does.
// - ".topic Sym[=N][, Sym[=N] ...]" starts a topic named by one or more symbols (letters,
//   digits, "_"). A symbol without "=N" takes the next number after the last one given
//   (the first is 3); "=N" takes N and numbering continues from there. The names Dragging
//   (1) and the application's reserved names (New, Open, ... Close, from 0xFF01) have fixed
//   numbers. Any other word after the dot is an error.
// - A line that starts with a blank is shown as it is; any other line is wrapped to the
//   view's width. Consecutive lines of one kind form a paragraph; an empty line, a comment
//   line (first character ";"), a topic line or a change of kind ends it. Each empty line
//   in front of a paragraph becomes a blank line at its start.
// - "{text}" and "{text:Symbol}" are cross references to the topic of Symbol (of the text
//   itself when no symbol is given; symbols compare without regard to case). "{{" is a
//   literal "{". A reference may name a topic defined further down.
//   A reference to a fixed name keeps that name's number; when no topic of the source is
//   named by it, a warning says so.
//
// Messages have the form "Error: <source name>(<line>): <text>" and
// "Warning: <source name>(<line>): <text>". The first error ends the compilation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

// The most text one topic may hold, in bytes, separators included.
inline constexpr std::size_t kMaxTopicText = 16384;

struct HelpSymbol {
  std::string Name;
  uint16_t Context = 0;
  friend bool operator==(const HelpSymbol&, const HelpSymbol&) = default;
};

struct HelpCompileResult {
  bool Ok = false;
  std::string HelpFile;               // the help file's bytes; empty unless Ok
  std::vector<std::string> Messages;  // errors and warnings, in the order they were found
  std::vector<HelpSymbol> Symbols;    // the symbols that name topics, in source order
};

// Compiles `source`; `source_name` is the name the messages give for it.
HelpCompileResult CompileHelpSource(std::string_view source, std::string_view source_name);

}  // namespace wex
