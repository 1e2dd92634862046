#include "pro/command_line.h"

#include <algorithm>

#include "pro/exit_codes.h"

namespace wex {
namespace {

bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

char UpCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Text(std::string_view value) {
  return std::string(value.substr(0, kMaxTextLength));
}

// The -p value: the parameter's own, else PWORD's; a value of two characters or more that
// begins and ends with a double quote loses those two quotes.
std::string PasswordValue(std::string_view value, std::string_view pword) {
  std::string password = Text(value.empty() ? pword : value);
  if (password.size() > 1 && password.front() == '"' && password.back() == '"')
    password = password.substr(1, password.size() - 2);
  return password;
}

std::string Quoted(std::string_view lead, std::string_view parameter) {
  return std::string(lead) + '"' + std::string(parameter) + "\"  (/h = help)";
}

}  // namespace

std::vector<std::string_view> SplitParameters(std::string_view argument) {
  std::vector<std::string_view> parameters;
  std::size_t i = 0;
  while (i < argument.size()) {
    if (IsSeparator(argument[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < argument.size() && !IsSeparator(argument[i])) ++i;
    parameters.push_back(argument.substr(start, i - start));
  }
  return parameters;
}

int ExitCodeOf(ParseStatus status) {
  switch (status) {
    case ParseStatus::kProceed:
      return kExitOk;
    case ParseStatus::kShowUsage:
      return kExitUsage;
    case ParseStatus::kUnknownOption:
      return kExitUnknownOption;
    case ParseStatus::kInvalidOption:
      return kExitInvalidOption;
    case ParseStatus::kTooManyCommands:
      return kExitTooManyCommands;
  }
  return kExitOk;
}

ParseResult ParseCommandLine(const std::vector<std::string>& parameters, std::string_view pword,
                             JobSettings& settings) {
  for (const std::string& parameter : parameters) {
    if (parameter.empty() || (parameter[0] != '-' && parameter[0] != '/'))
      return {ParseStatus::kInvalidOption, Quoted("invalid Option : ", parameter)};
    const std::string_view value =
        std::string_view(parameter).substr(std::min<std::size_t>(2, parameter.size()));
    switch (parameter.size() < 2 ? '\0' : UpCase(parameter[1])) {
      case 'O':
        settings.OriginalName = Text(value);
        break;
      case 'Y':
        settings.EncryptedName = Text(value);
        break;
      case 'E':
        settings.DecryptedName = Text(value);
        break;
      case 'V':
        settings.ViewerName = Text(value);
        break;
      case 'P':
        settings.Password = PasswordValue(value, pword);
        break;
      case 'C':
        settings.Command = kCommandEncode;
        ++settings.CommandCount;
        break;
      case 'D':
        settings.Command = kCommandDecode;
        ++settings.CommandCount;
        break;
      case 'X':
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
        return {ParseStatus::kShowUsage, {}};
      default:
        return {ParseStatus::kUnknownOption, Quoted("option not recognized : ", parameter)};
    }
  }
  if (settings.CommandCount > 1) return {ParseStatus::kTooManyCommands, "Too many commands !"};
  return {};
}

}  // namespace wex
