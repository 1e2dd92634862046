/*
 * Splits a fuzz input into a PWORD value and arguments, takes them through parsing, password
 * wiping and name derivation, and collects a text for each broken rule. An empty result means that
 * no rule was found broken. The wipe, exit code and message checks run whatever the parse status;
 * those of the settings and the password source need kProceed. The arguments exist three times:
 * untouched, as the memory argv points into, and converted to code page 437 for the parser.
 */
#include "fuzz/checks/command_line_check.h"

#include <string_view>

#include "engine/job_settings.h"
#include "fuzz/checks/fuzz_input.h"
#include "platform/console/console_writer.h"
#include "platform/text/cp437.h"
#include "pro/argument_wipe.h"
#include "pro/command_line.h"
#include "pro/exit_codes.h"
#include "pro/star_names.h"

namespace wex::fuzz {
namespace {

// No progress or U+FFFD from DecodeUtf8 counts as invalid, so a text that really holds U+FFFD
// fails too. Stopping at 0 also keeps the loop from running forever.
bool IsUtf8(std::string_view s) {
  while (!s.empty()) {
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(s, c);
    if (used == 0 || c == 0xFFFD) return false;
    s.remove_prefix(used);
  }
  return true;
}

void CheckSettings(const JobSettings& s, std::vector<std::string>& v) {
  for (const std::string* text : {&s.OriginalName, &s.EncryptedName, &s.DecryptedName,
                                  &s.ViewerName, &s.Password})
    if (text->size() > kMaxTextLength) v.push_back("a text longer than a text may be");
  if (s.Command < kCommandNone || s.Command > kCommandDecode) v.push_back("an unknown command");
  if (s.CommandCount < 0 || s.CommandCount > 1) v.push_back("more than one command went on");
  // Both sides must agree: count 0 goes with kCommandNone, count 1 with a real command.
  if ((s.CommandCount == 0) != (s.Command == kCommandNone))
    v.push_back("a command without its count, or a count without a command");
  if (s.EraseMethod < kEraseOnly || s.EraseMethod > kEraseDod) v.push_back("an unknown erase method");
}

// A bare "-p" has no value to wipe and does not count. Neither does "--password-file", whose
// second character is "-", so CheckWiped expects it unchanged.
bool IsPasswordParameter(std::string_view a) {
  return a.size() > 2 && (a[0] == '-' || a[0] == '/') && (a[1] == 'p' || a[1] == 'P');
}

// The -p values are "x" characters only; every other argument is as it was.
void CheckWiped(const std::vector<std::string>& before, char* const* argv,
                std::vector<std::string>& v) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    // argv[0] is the program, so argument i is at i + 1. The view ends at the first zero byte, so
    // a value wiped with zeros would show as a changed length; "-pabc" has to read "-pxxx".
    const std::string_view now = argv[i + 1];
    if (!IsPasswordParameter(before[i])) {
      if (now != before[i]) v.push_back("an argument other than -p changed in the argument memory");
    } else if (now.size() != before[i].size() || now.substr(0, 2) != before[i].substr(0, 2) ||
               now.substr(2).find_first_not_of('x') != std::string_view::npos) {
      v.push_back("a -p value left in the argument memory");
    }
  }
}

}  // namespace

std::vector<std::string> CheckCommandLine(std::span<const uint8_t> input) {
  std::vector<std::string> v;
  const std::string_view text = AsText(input);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t zero = text.find('\0', start);
    // A 0 at the end of the input gives a last, empty argument. An empty input still gives one
    // empty part, so parts[0] exists.
    parts.emplace_back(text.substr(start, zero == std::string_view::npos ? zero : zero - start));
    if (zero == std::string_view::npos) break;
    start = zero + 1;
  }
  // A leading byte 1 drops the whole first part; no PWORD and an empty one are the same from here
  // on.
  const std::string pword = !parts[0].empty() && parts[0][0] == '\1' ? "" : parts[0];
  const std::vector<std::string> arguments(parts.begin() + 1, parts.end());

  std::vector<std::string> memory = arguments;  // the argument memory argv points into
  std::string program = "wexpro";
  std::vector<char*> argv = {program.data()};
  // By reference, so that argv points into memory itself. memory must not grow after this, or the
  // pointers dangle.
  for (std::string& argument : memory) argv.push_back(argument.data());
  argv.push_back(nullptr);

  std::vector<std::string> parameters;
  for (const std::string& argument : arguments) parameters.push_back(Utf8ToCp437(argument));
  JobSettings settings;
  const ParseResult parsed = ParseCommandLine(parameters, Utf8ToCp437(pword), settings);
  // The closing null pointer is not counted, as in the argc of main.
  WipePasswordArguments(int(argv.size() - 1), argv.data());
  CheckWiped(arguments, argv.data(), v);

  const int code = ExitCodeOf(parsed.Status);
  if (code != kExitOk && code != kExitUsage && code != kExitUnknownOption &&
      code != kExitInvalidOption && code != kExitTooManyCommands && code != kExitMissingPassword &&
      code != kExitNotStarted)
    v.push_back("an exit code that is none of the command line's: " + std::to_string(code));
  const bool error = parsed.Status == ParseStatus::kUnknownOption ||
                     parsed.Status == ParseStatus::kInvalidOption ||
                     parsed.Status == ParseStatus::kTooManyCommands ||
                     parsed.Status == ParseStatus::kPasswordTooLong ||
                     parsed.Status == ParseStatus::kNameTooLong;
  // The two sides are equal in just the two bad cases.
  if (error == parsed.Message.empty()) v.push_back("an error without its message, or a message without an error");
  std::string shown;
  ConsoleWriter(shown, false).WriteLine(parsed.Message);
  if (!IsUtf8(shown)) v.push_back("an error line that is not UTF-8");

  if (parsed.Status != ParseStatus::kProceed) return v;
  // A derived name that would be too long is refused, never cut: every text still fits.
  DeriveStarNames(settings);
  CheckSettings(settings, v);
  const LongOptions& options = parsed.Options;
  if (options.Password == PasswordSource::kDescriptor && options.PasswordDescriptor < 0)
    v.push_back("a password descriptor without its number");
  if (options.Password == PasswordSource::kFile && options.PasswordFile.empty())
    v.push_back("a password file without its name");
  return v;
}

}  // namespace wex::fuzz
