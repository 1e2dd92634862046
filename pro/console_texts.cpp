/*
 * Produces the banner and the usage text as fixed lines sent to a console writer. Layout comes
 * from padding with blanks to a given end column, and colours are passed along with each piece of
 * text. The usage text mixes table lines with lines built in place, wherever the program's name or
 * a second colour is needed.
 */
#include "pro/console_texts.h"

#include <array>

#include "pro/exit_codes.h"

namespace wex {
namespace {

constexpr int kLightGrey = 7;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kWhite = 15;

constexpr std::string_view kProductLine = " Wexil! 2.0 pro - File encoding software";
// The last column the text reaches, counted from 1; the padding is worked out from it.
constexpr std::size_t kProductLineEnd = 59;
constexpr std::size_t kRuleLength = 56;
constexpr std::size_t kRuleEnd = 60;

// Raw strings, so backslashes and double quotes appear on the console exactly as written here.
constexpr std::array<std::string_view, 8> kOptionLines = {
    R"~( -o : [dr:\path\] name of the original file (no wildcards !), { WEXILED!.TXT })~",
    R"~( -y : [dr:\path\] name of the coded file (*.ext [encoding]),  { WEXILED!.WEX })~",
    R"~( -e : [dr:\Pfad\] name of the decoded  file (*.ext  allowed), { WEXILED!.DEC })~",
    R"~( -v : [dr:\Pfad\] name of the file viewer)~",
    R"~( -c : code specified file immediately (for usage in batch files))~",
    R"~( -d : decode specified file immediately)~",
    R"~( -x : erase original file when it's coded)~",
    R"~( -x0: Overwrite file with "00" bytesa before erasing)~",
};

constexpr std::array<std::string_view, 4> kPasswordLines = {
    R"~( -p : password specification - you mustn't use separation characters here !!)~",
    R"~(     If you want to do that, use the DOS "set" command to define the variable)~",
    R"~(     "PWORD", put your password there (in quotation marks "") and use as option)~",
    R"~(     just -p (without specification).)~",
};

// Puts the last character in endColumn. The product line has 40 characters, so it gets 19 blanks
// to end in column 59; the rule has 56 and gets 4 to end in column 60.
std::string RightAligned(std::string_view text, std::size_t endColumn) {
  std::string line;
  // The test guards an unsigned subtraction, which would wrap to a huge count for a longer text;
  // such a text is written without padding.
  if (text.size() < endColumn) line.assign(endColumn - text.size(), ' ');
  line += text;
  return line;
}

}  // namespace

// "/usr/bin/wexpro" gives "wexpro"; a path without a slash is returned whole.
std::string ProgramFileName(std::string_view startPath) {
  const std::size_t slash = startPath.rfind('/');
  return std::string(slash == std::string_view::npos ? startPath : startPath.substr(slash + 1));
}

void WriteBanner(ConsoleWriter& console) {
  console.WriteLine(RightAligned(kProductLine, kProductLineEnd));
  console.WriteLine(RightAligned(std::string(kRuleLength, '='), kRuleEnd));
}

int ShowUsage(ConsoleWriter& console, std::string_view programName) {
  const std::string name(programName);
  console.WriteLine(
      name + " [-oOrig_file] [-yCryp_file] [-eDecryp_file] [-pPass] [-c|-d] [-x[0|s]]", kLightGrey);
  for (const std::string_view line : kOptionLines) console.WriteLine(line, kLightGrey);
  // Kept out of the option table because the line is written in two colours, and its first half
  // must not end the line.
  console.Write(" -xs: Erase file following safety standard ", kLightGrey);
  console.WriteLine("DOD 5220.22-M", kWhite);
  for (const std::string_view line : kPasswordLines) console.WriteLine(line, kLightGrey);
  console.Write("Example : ", kLightGrey);
  console.WriteLine(R"~(SET PWORD="<my key | a/b>")~", kLightMagenta);
  console.WriteLine("          " + name + " -x -p -oMyFile.txt -yMySecret.wex -c", kLightMagenta);
  console.WriteLine(
      R"~(          SET PWORD="              " {delete password for your own safety !!})~",
      kLightMagenta);
  console.WriteLine("This will code myfile.txt to mysecret.wex using the password <my key | a/b>",
                    kLightMagenta);
  console.WriteLine("and erase myfile.txt afterwards.", kLightMagenta);
  console.WriteLine("You should not use qoutation marks in this case.", kLightRed);
  console.WriteLine("Otherwise prefer typing the password while the program is running.",
                    kLightRed);
  console.WriteLine({}, kLightGrey);
  return kExitUsage;
}

}  // namespace wex
