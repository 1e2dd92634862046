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
#include "pro/password_text.h"
#include "pro/standard_streams_named.h"
#include "pro/star_names.h"

namespace wex {
namespace {

// The parameters as the shell gave them (UTF-8) and in code page 437.
struct Parameters {
  std::vector<std::string_view> Given;
  std::vector<std::string> Cp437;
};

Parameters ReadParameters(int argc, char** argv) {
  Parameters parameters;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    parameters.Given.emplace_back(argv[i]);
    parameters.Cp437.push_back(Utf8ToCp437(argv[i]));
  }
  return parameters;
}

void Wipe(std::string& text) {
  SecureFill(text.data(), text.size(), 0);
}

// The password of the last -p taken exactly from the text the shell gave (or PWORD's): the
// parser saw only its code page 437 form, in which a character CP437 lacks is already "?".
// An empty line when it can be taken, else the error line.
std::string TakeCommandLinePassword(const ParseResult& parsed, const Parameters& parameters,
                                    std::string_view pword, JobSettings& settings) {
  if (parsed.Options.Password != PasswordSource::kSettings || parsed.PasswordParameter < 0)
    return {};
  const std::string_view value = parameters.Given[std::size_t(parsed.PasswordParameter)].substr(2);
  const PasswordFault fault =
      TakePassword(UnquotedPassword(value.empty() ? pword : value), settings.Password);
  if (fault == PasswordFault::kNone) return {};
  return std::string(value.empty() ? "cannot use the password in PWORD: "
                                   : "cannot use the password given with -p: ") +
         PasswordFaultReason(fault);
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
  const PasswordFault fault = TakePassword(utf8, settings.Password);
  Wipe(utf8);
  if (fault != PasswordFault::kNone) {
    errors.WriteLine("cannot use the password from " + from + ": " + PasswordFaultReason(fault));
    return false;
  }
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

  Parameters parameters = ReadParameters(argc, argv);
  std::string givenPword = environment("PWORD").value_or("");
  std::string pword = Utf8ToCp437(givenPword);
  const ParseResult parsed = ParseCommandLine(parameters.Cp437, pword, settings);
  const std::string passwordError =
      parsed.Status == ParseStatus::kProceed
          ? TakeCommandLinePassword(parsed, parameters, givenPword, settings)
          : std::string();
  WipePasswordArguments(argc, argv);
  for (std::string& parameter : parameters.Cp437) Wipe(parameter);
  Wipe(pword);
  Wipe(givenPword);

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
  // A run that names a standard stream works without a screen whatever the terminal: its
  // data goes through the stream, its password prompt to the controlling terminal.
  const bool headless = settings.Command != kCommandNone &&
                        (!console.TerminalAttached || RunUsesStandardStream(settings));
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
  if (!passwordError.empty()) {
    console.Errors.WriteLine(passwordError);
    return kExitMissingPassword;
  }
  if (const std::optional<DerivedNameTooLong> tooLong = DeriveStarNames(settings)) {
    console.Errors.WriteLine(std::string("the name derived for -") + tooLong->Option +
                             TooLong(tooLong->Length));
    return kExitNotStarted;
  }
  if (!ReadPasswordSource(parsed.Options, settings, console.Errors)) return kExitMissingPassword;
  const StartOptions options{parsed.Options.Force, headless};
  return runApplication ? runApplication(settings, options) : int(kExitOk);
}

}  // namespace wex
