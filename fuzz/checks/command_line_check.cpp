#include "fuzz/checks/command_line_check.h"

#include <optional>
#include <string_view>

#include "engine/job_settings.h"
#include "fuzz/checks/fuzz_input.h"
#include "platform/console/console_writer.h"
#include "platform/text/cp437.h"
#include "pro/command_line.h"
#include "pro/exit_codes.h"
#include "pro/wexpro_entry.h"

namespace wex::fuzz {
namespace {

constexpr int kFromApplication = 77;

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
  if (s.EraseMethod < kEraseOnly || s.EraseMethod > kEraseDod) v.push_back("an unknown erase method");
}

// Every -p value in the argument memory is "x" characters only.
void CheckWiped(const std::vector<std::string>& arguments, std::vector<std::string>& v) {
  for (const std::string& argument : arguments)
    for (const std::string_view parameter : SplitParameters(argument)) {
      if (parameter.size() <= 2 || (parameter[0] != '-' && parameter[0] != '/')) continue;
      if (parameter[1] != 'p' && parameter[1] != 'P') continue;
      if (parameter.substr(2).find_first_not_of('x') != std::string_view::npos)
        v.push_back("a -p value left in the argument memory");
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
    parts.emplace_back(text.substr(start, zero == std::string_view::npos ? zero : zero - start));
    if (zero == std::string_view::npos) break;
    start = zero + 1;
  }
  std::optional<std::string> pword = parts[0];
  if (!parts[0].empty() && parts[0][0] == '\1') pword.reset();

  std::vector<std::string> arguments(parts.begin() + 1, parts.end());
  std::vector<char*> argv;
  std::string program = "wexpro";
  argv.push_back(program.data());
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  std::string output;
  ConsoleWriter console(output, false);
  JobSettings settings;
  bool started = false;
  const int code = WexproEntry(
      int(argv.size() - 1), argv.data(),
      [&](const char* name) { return std::string_view(name) == "PWORD" ? pword : std::nullopt; },
      []() -> uint8_t { return 3; }, console, settings,
      [&](JobSettings& s) {
        started = true;
        CheckSettings(s, v);
        return kFromApplication;
      });

  if (started != (code == kFromApplication)) v.push_back("the application's exit code was lost");
  if (!started && code != kExitUsage && code != kExitUnknownOption && code != kExitInvalidOption &&
      code != kExitTooManyCommands)
    v.push_back("an exit code that is none of the command line's: " + std::to_string(code));
  CheckWiped(arguments, v);
  if (!IsUtf8(output)) v.push_back("console output that is not UTF-8");
  return v;
}

}  // namespace wex::fuzz
