// The --help text against the command line it describes: every option the program takes is
// in it, every option it names is one the program takes, and it fits an 80-column terminal.
#include "pro/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "pro/command_line.h"

namespace wex {
namespace {

std::string Help(std::string_view programName = "wexpro") {
  std::string text;
  ConsoleWriter console(text, false);
  WriteHelp(console, programName);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The words of the text that begin with "-" and a letter, "?" or "-", stripped of the
// punctuation around them ("(-oletter.txt," gives "-oletter.txt").
std::vector<std::string> OptionWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    while (!word.empty() && (word.front() == '(' || word.front() == '"')) word.erase(0, 1);
    while (!word.empty() && std::string_view(",;:)\"").find(word.back()) != std::string::npos)
      word.pop_back();
    if (word.size() >= 2 && word[0] == '-' &&
        (std::isalpha(static_cast<unsigned char>(word[1])) || word[1] == '?' || word[1] == '-'))
      words.push_back(word);
  }
  return words;
}

ParseStatus ParseAlone(const std::string& option) {
  JobSettings settings;
  return ParseCommandLine({option}, "", settings).Status;
}

TEST(HelpText, NamesEveryOptionTheCommandLineTakes) {
  const std::string help = Help();
  const std::vector<std::string> words = OptionWords(help);
  for (const std::string option :
       {"-oFILE", "-yFILE", "-eFILE", "-vPROGRAM", "-pPASSWORD", "-p", "-c", "-d", "-x", "-x0",
        "-xs", "-h", "-?", "--help", "--version", "--force", "--password-fd=N",
        "--password-file=FILE", "--legacy", "--high-security", "-o-", "-y-", "-e-"})
    EXPECT_NE(std::find(words.begin(), words.end(), option), words.end()) << option;
}

TEST(HelpText, EveryOptionItNamesIsOneTheCommandLineTakes) {
  for (std::string word : OptionWords(Help())) {
    if (word.ends_with("=N")) word.back() = '3';  // a descriptor number in place of N
    const ParseStatus status = ParseAlone(word);
    EXPECT_NE(status, ParseStatus::kUnknownOption) << word;
    EXPECT_NE(status, ParseStatus::kInvalidOption) << word;
  }
}

TEST(HelpText, FitsAnEightyColumnTerminalAndNamesTheProgramInItsUsage) {
  const std::vector<std::string> lines = Lines(Help("wx"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Usage: wx [options]");
  EXPECT_EQ(lines[1], "       wx -c [-oFILE] [-yFILE] [options]");
  EXPECT_EQ(lines[2], "       wx -d [-yFILE] [-eFILE] [options]");
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
  }
}

TEST(HelpText, VersionNamesTheProgramAndTheContainerVersions) {
  std::string text;
  ConsoleWriter console(text, false);
  WriteVersion(console, "wx");
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 2u) << text;
  EXPECT_EQ(lines[0], "wx (Wexil!) " WEX_PROJECT_VERSION);
  EXPECT_EQ(lines[1], "containers: writes 3.0 (sealed, default) and 2.1 (--legacy); reads both");
}

}  // namespace
}  // namespace wex
