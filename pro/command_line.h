#pragma once
// The command line of wexpro: every element of the argument vector is one parameter as the
// shell gave it (blanks inside it belong to its value). A parameter is one option: "-" or
// "/", a letter, a value written straight after it; or "--" and a word of the long options.
// Options are processed from left to right into JobSettings; a later one overrides an
// earlier one. A name or password longer than a text may be is refused, never cut.
#include <string>
#include <string_view>
#include <vector>

#include "engine/job_settings.h"

namespace wex {

enum class ParseStatus {
  kProceed,          // all parameters taken; the program goes on
  kShowUsage,        // -h or -?; the parameters behind it were not looked at
  kShowHelp,         // --help: the usage text, exit code 0
  kShowVersion,      // --version: the name and version, exit code 0
  kUnknownOption,    // exit code 2
  kInvalidOption,    // exit code 3
  kTooManyCommands,  // exit code 4
  kPasswordTooLong,  // a -p password of more than kMaxTextLength characters: exit code 5
  kNameTooLong,      // a name of more than kMaxTextLength characters: exit code 6
};

// Where the password comes from: the last of -p, --password-fd and --password-file.
enum class PasswordSource {
  kSettings,    // -p (or none): JobSettings.Password as parsed
  kDescriptor,  // --password-fd=N
  kFile,        // --password-file=FILE
};

// The long options that do not belong to JobSettings.
struct LongOptions {
  bool Force = false;  // --force: questions of a run without a screen are answered OK
  PasswordSource Password = PasswordSource::kSettings;
  int PasswordDescriptor = -1;
  std::string PasswordFile;  // code page 437
};

struct ParseResult {
  ParseStatus Status = ParseStatus::kProceed;
  std::string Message;  // the line to show when parsing ends the program with an error
  LongOptions Options;
  // The index of the -p parameter whose value (or PWORD's, when it has none) became the
  // password; -1 when no -p was given.
  int PasswordParameter = -1;
};

// The -p rule for a value (the parameter's own, else PWORD's): a value of two characters
// or more that begins and ends with a double quote loses those two quotes.
std::string_view UnquotedPassword(std::string_view value);

int ExitCodeOf(ParseStatus status);

// The end of the error line of a name or password longer than a text may be:
// " is too long: 300 characters, at most 255".
std::string TooLong(std::size_t length);

// Parses the code page 437 parameters into `settings`. `pword` is the value of the
// environment variable "PWORD" ("" when it is not set), used by a -p without a value.
ParseResult ParseCommandLine(const std::vector<std::string>& parameters, std::string_view pword,
                             JobSettings& settings);

}  // namespace wex
