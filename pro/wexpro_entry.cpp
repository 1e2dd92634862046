#include "pro/wexpro_entry.h"

#include <string_view>
#include <vector>

#include "engine/secure_wipe.h"
#include "platform/os/password_source.h"
#include "platform/text/cp437.h"
#include "pro/argument_wipe.h"
#include "pro/command_line.h"
#include "pro/console_texts.h"
#include "pro/exit_codes.h"
#include "pro/help_text.h"
#include "pro/star_names.h"

namespace wex {
namespace {

std::vector<std::string> Cp437Parameters(int argc, char** argv) {
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr) parameters.push_back(Utf8ToCp437(argv[i]));
  return parameters;
}

void Wipe(std::string& text) {
  SecureFill(text.data(), text.size(), 0);
}

// The password of --password-fd or --password-file into the settings. False, after an
// error line, when it could not be read.
bool ReadPasswordSource(const LongOptions& options, JobSettings& settings,
                        ConsoleWriter& errors) {
  if (options.Password == PasswordSource::kSettings) return true;
  std::string utf8;
  int result;
  std::string from;
  if (options.Password == PasswordSource::kDescriptor) {
    result = ReadPasswordFromDescriptor(options.PasswordDescriptor, utf8);
    from = "descriptor " + std::to_string(options.PasswordDescriptor);
  } else {
    result = ReadPasswordFromFile(Cp437ToUtf8(options.PasswordFile), utf8);
    from = "file \"" + options.PasswordFile + "\"";
  }
  if (result != 0) {
    errors.WriteLine("cannot read the password from " + from + ": " + PasswordReadReason(result));
    return false;
  }
  Wipe(settings.Password);
  settings.Password = Utf8ToCp437(utf8).substr(0, kMaxTextLength);
  Wipe(utf8);
  return true;
}

}  // namespace

int WexproEntry(int argc, char** argv, const EnvironmentLookup& environment,
                CoprocessorDetector detectCoprocessor, const EntryConsole& console,
                JobSettings& settings, const ApplicationRunner& runApplication) {
  if (detectCoprocessor() == 0) {
    console.Errors.WriteLine("Numeric co-processor required");
    return kExitNoCoprocessor;
  }

  std::vector<std::string> parameters = Cp437Parameters(argc, argv);
  std::string pword = Utf8ToCp437(environment("PWORD").value_or(""));
  const ParseResult parsed = ParseCommandLine(parameters, pword, settings);
  WipePasswordArguments(argc, argv);
  for (std::string& parameter : parameters) Wipe(parameter);
  Wipe(pword);

  const std::string programName =
      ProgramFileName(argc > 0 && argv[0] ? Utf8ToCp437(argv[0]) : "");
  if (parsed.Status == ParseStatus::kShowVersion) {
    WriteVersion(console.Output, programName);
    return kExitOk;
  }
  if (parsed.Status == ParseStatus::kShowHelp) {
    WriteHelp(console.Output, programName);
    return kExitOk;
  }
  const bool headless = settings.Command != kCommandNone && !console.TerminalAttached;
  if (!headless || parsed.Status == ParseStatus::kShowUsage) WriteBanner(console.Output);
  switch (parsed.Status) {
    case ParseStatus::kProceed:
      break;
    case ParseStatus::kShowUsage:
      return ShowUsage(console.Output, programName);
    default:
      console.Errors.WriteLine(parsed.Message);
      return ExitCodeOf(parsed.Status);
  }
  DeriveStarNames(settings);
  if (!ReadPasswordSource(parsed.Options, settings, console.Errors)) return kExitMissingPassword;
  const StartOptions options{parsed.Options.Force, headless};
  return runApplication ? runApplication(settings, options) : int(kExitOk);
}

}  // namespace wex
