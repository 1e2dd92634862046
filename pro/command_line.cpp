/*
 * Reads the parameters in one pass, putting job options straight into the caller's JobSettings and
 * the rest into a ParseResult. Words after "--" go to TakeLongOption, single letters to the switch
 * in ParseCommandLine. An error or a help request ends the pass at once, so JobSettings may
 * already hold values from the parameters before it. ExitCodeOf turns the resulting status into an
 * exit code.
 */
#include "pro/command_line.h"

#include <algorithm>

#include "pro/exit_codes.h"

namespace wex {
namespace {

// Changes ASCII letters only, whatever the locale; code page 437 bytes from 0x80 up pass
// unchanged.
char UpCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Quoted(std::string_view lead, std::string_view parameter) {
  return std::string(lead) + '"' + std::string(parameter) + "\"  (/h = help)";
}

// A descriptor number: decimal digits only, at most 9 of them.
bool ParseDescriptor(std::string_view digits, int& descriptor) {
  // Nine digits reach 999999999 at most, which fits a 32-bit int, so the sum below cannot
  // overflow. `descriptor` is written only on success.
  if (digits.empty() || digits.size() > 9) return false;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  descriptor = value;
  return true;
}

// A parameter that begins with "--": false when it is none of the long options.
bool TakeLongOption(std::string_view word, ParseResult& result, JobSettings& settings) {
  constexpr std::string_view kFd = "password-fd=";
  constexpr std::string_view kFile = "password-file=";
  LongOptions& options = result.Options;
  if (word == "help") {
    // Only the status is set; ParseCommandLine sees that it is no longer kProceed and returns.
    result.Status = ParseStatus::kShowHelp;
  } else if (word == "version") {
    result.Status = ParseStatus::kShowVersion;
  } else if (word == "force") {
    options.Force = true;
  } else if (word == "legacy") {
    settings.Format = ContainerFormat::kWexil21;
  } else if (word == "high-security") {
    settings.HighSecurity = true;
  } else if (word.starts_with(kFd)) {
    if (!ParseDescriptor(word.substr(kFd.size()), options.PasswordDescriptor)) return false;
    // Both password options and -p set this one field, so the last one wins. A descriptor or file
    // name from an earlier option may remain stored; this field tells which counts.
    options.Password = PasswordSource::kDescriptor;
  } else if (word.starts_with(kFile) && word.size() > kFile.size()) {
    options.PasswordFile = std::string(word.substr(kFile.size()));
    options.Password = PasswordSource::kFile;
  } else {
    // Also reached by "password-file=" with nothing after it, so an empty file name is refused.
    return false;
  }
  return true;
}

}  // namespace

std::string TooLong(std::size_t length) {
  return " is too long: " + std::to_string(length) + " characters, at most " +
         std::to_string(kMaxTextLength);
}

std::string_view UnquotedPassword(std::string_view value) {
  // The size test keeps a lone quote as a password, while two quotes alone give an empty one. The
  // result is a view into `value` and lives no longer than its text.
  if (value.size() > 1 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

int ExitCodeOf(ParseStatus status) {
  switch (status) {
    case ParseStatus::kProceed:
      return kExitOk;
    case ParseStatus::kShowUsage:
      // -h and -? end with the usage code, while --help ends with 0.
      return kExitUsage;
    case ParseStatus::kShowHelp:
    case ParseStatus::kShowVersion:
      return kExitOk;
    case ParseStatus::kUnknownOption:
      return kExitUnknownOption;
    case ParseStatus::kInvalidOption:
      return kExitInvalidOption;
    case ParseStatus::kTooManyCommands:
      return kExitTooManyCommands;
    case ParseStatus::kPasswordTooLong:
      // Shares the code of a missing password.
      return kExitMissingPassword;
    case ParseStatus::kNameTooLong:
      return kExitNotStarted;
  }
  return kExitOk;
}

ParseResult ParseCommandLine(const std::vector<std::string>& parameters, std::string_view pword,
                             JobSettings& settings) {
  ParseResult result;
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    const std::string& parameter = parameters[index];
    if (parameter.empty() || (parameter[0] != '-' && parameter[0] != '/'))
      return {ParseStatus::kInvalidOption, Quoted("invalid Option : ", parameter), {}};
    // A bare "--" is not a long option; it falls through to the switch and is refused there as
    // unknown.
    if (parameter.size() > 2 && parameter.starts_with("--")) {
      if (!TakeLongOption(std::string_view(parameter).substr(2), result, settings))
        return {ParseStatus::kUnknownOption, Quoted("option not recognized : ", parameter), {}};
      // Leaves before the command count is checked, so "-c -d --version" still shows the version.
      if (result.Status != ParseStatus::kProceed) return result;
      continue;
    }
    // The minimum keeps substr in range: for a lone "-" a start of 2 would lie past the end and
    // throw.
    const std::string_view value =
        std::string_view(parameter).substr(std::min<std::size_t>(2, parameter.size()));
    const char letter = parameter.size() < 2 ? '\0' : UpCase(parameter[1]);
    const std::string option = parameter.substr(0, 2);
    // Passwords are left out here because their length is measured after the quotes come off.
    if ((letter == 'O' || letter == 'Y' || letter == 'E' || letter == 'V') &&
        value.size() > kMaxTextLength)
      return {
          ParseStatus::kNameTooLong, "the name given with " + option + TooLong(value.size()), {}};
    switch (letter) {
      case 'O':
        settings.OriginalName = value;
        break;
      case 'Y':
        settings.EncryptedName = value;
        break;
      case 'E':
        settings.DecryptedName = value;
        break;
      case 'V':
        settings.ViewerName = value;
        settings.ViewerNamed = true;
        break;
      case 'P': {
        const std::string_view password = UnquotedPassword(value.empty() ? pword : value);
        // The surrounding quotes do not count towards the limit.
        if (password.size() > kMaxTextLength)
          return {ParseStatus::kPasswordTooLong,
                  std::string(value.empty() ? "the password in PWORD"
                                            : "the password given with " + option) +
                      TooLong(password.size()),
                  {}};
        settings.Password = password;
        // Takes the choice back from an earlier --password-fd or --password-file.
        result.Options.Password = PasswordSource::kSettings;
        // Counts from 0 within `parameters`; a later -p replaces it.
        result.PasswordParameter = int(index);
        break;
      }
      case 'C':
        settings.Command = kCommandEncode;
        // Counts repeats too, so "-c -c" is refused like "-c -d".
        ++settings.CommandCount;
        break;
      case 'D':
        settings.Command = kCommandDecode;
        ++settings.CommandCount;
        break;
      case 'X':
        // Only the first character of the value matters, and one that is neither '0' nor 'S'
        // leaves EraseMethod as it was.
        settings.EraseSource = true;
        if (value.empty())
          settings.EraseMethod = kEraseOnly;
        else if (value[0] == '0')
          settings.EraseMethod = kEraseZeroFill;
        else if (UpCase(value[0]) == 'S')
          settings.EraseMethod = kEraseDod;
        break;
      case 'H':
      case '?':
        result.Status = ParseStatus::kShowUsage;
        return result;
      default:
        return {ParseStatus::kUnknownOption, Quoted("option not recognized : ", parameter), {}};
    }
  }
  // The count carries on from the value `settings` came in with, so the caller must pass it as
  // zero.
  if (settings.CommandCount > 1) return {ParseStatus::kTooManyCommands, "Too many commands !", {}};
  return result;
}

}  // namespace wex
