/*
 * Converts code page 437 text to UTF-8 and sends it to standard output, standard error or a
 * string, with optional colours and line prefix. Write assembles a piece and Emit picks the
 * destination. atLineStart_ lasts between calls, so a line built from several Write calls gets its
 * prefix once; only WriteLine sets it again.
 */
#include "platform/console/console_writer.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/text/cp437.h"

namespace wex {
namespace {

// SGR foreground of a text colour: 0..7 the normal colours, 8..15 the bright ones. The text
// colours are numbered blue = 1, green = 2, red = 4; ANSI numbers red = 1, blue = 4.
std::string ColourSequence(int colour) {
  static constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int base = colour < 8 ? 30 : 90;
  // Light red, 12: 12 & 7 = 4 maps to 1, and 90 + 1 gives 91.
  return "\x1b[" + std::to_string(base + kAnsiOrder[colour & 7]) + "m";
}

constexpr std::string_view kResetSequence = "\x1b[0m";

}  // namespace

ConsoleWriter::ConsoleWriter() : ConsoleWriter(ConsoleStream::kOutput) {}

// toError_ is read while ansi_ is initialised, so the class must declare it first.
ConsoleWriter::ConsoleWriter(ConsoleStream stream, std::string linePrefix)
    : toError_(stream == ConsoleStream::kError),
      ansi_(isatty(toError_ ? STDERR_FILENO : STDOUT_FILENO) == 1),
      linePrefix_(std::move(linePrefix)) {}

// Only the sink's address is kept, so the string must outlive the writer.
ConsoleWriter::ConsoleWriter(std::string& sink, bool ansi, std::string linePrefix)
    : sink_(&sink), ansi_(ansi), linePrefix_(std::move(linePrefix)) {}

void ConsoleWriter::Write(std::string_view cp437, int colour) {
  // An empty text leaves the line start pending, so an empty WriteLine gives a bare line end
  // without the prefix.
  if (cp437.empty()) return;
  const bool coloured = ansi_ && colour >= 0 && colour <= 15;
  std::string out;
  if (atLineStart_) out += linePrefix_;
  atLineStart_ = false;
  if (coloured) out += ColourSequence(colour);
  out += Cp437ToUtf8(cp437);
  if (coloured) out += kResetSequence;
  Emit(out);
}

void ConsoleWriter::WriteLine(std::string_view cp437, int colour) {
  Write(cp437, colour);
  Emit("\n");
  atLineStart_ = true;
  Flush();
}

void ConsoleWriter::Emit(std::string_view utf8) {
  if (sink_ != nullptr) {
    sink_->append(utf8);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), toError_ ? stderr : stdout);
}

void ConsoleWriter::Flush() {
  if (sink_ == nullptr) std::fflush(toError_ ? stderr : stdout);
}

}  // namespace wex
