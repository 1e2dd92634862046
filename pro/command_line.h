#pragma once
// The command line of wexpro: parameters separated by any character of code 32 or below,
// each one option ("-" or "/", a letter, a value written straight after it), processed from
// left to right into JobSettings.
#include <string>
#include <string_view>
#include <vector>

#include "engine/job_settings.h"

namespace wex {

// The parameters inside one command-line argument, as views into it. Quotation marks do
// not group: a parameter never contains a character of code 32 or below.
std::vector<std::string_view> SplitParameters(std::string_view argument);

enum class ParseStatus {
  kProceed,          // all parameters taken; the program goes on
  kShowUsage,        // -h or -?; the parameters behind it were not looked at
  kUnknownOption,    // exit code 2
  kInvalidOption,    // exit code 3
  kTooManyCommands,  // exit code 4
};

struct ParseResult {
  ParseStatus Status = ParseStatus::kProceed;
  std::string Message;  // the line to show when parsing ends the program with an error
};

int ExitCodeOf(ParseStatus status);

// Parses the code page 437 parameters into `settings`. `pword` is the value of the
// environment variable "PWORD" ("" when it is not set), used by a -p without a value.
ParseResult ParseCommandLine(const std::vector<std::string>& parameters, std::string_view pword,
                             JobSettings& settings);

}  // namespace wex
