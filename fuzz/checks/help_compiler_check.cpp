/*
 * Feeds the input to the help compiler, holds its messages against its success flag, then opens
 * the compiled bytes with the help file reader and goes through symbols, topics and cross
 * references. Findings pile up in one list of strings. A failed compilation or a file that does
 * not open ends the check early, as there is nothing further to read.
 */
#include "fuzz/checks/help_compiler_check.h"

#include "fuzz/checks/fuzz_input.h"
#include "fuzz/checks/help_file_check.h"
#include "tools/help_compiler.h"
#include "vision/help/help_file.h"
#include "vision/help/help_wrap.h"

namespace wex::fuzz {
namespace {

constexpr const char* kSourceName = "fuzz.txt";
constexpr int kHelpViewerWidth = 46;

// After "Error: fuzz.txt(" the digits start at index 16, so "Error: fuzz.txt(12): x" stops at 18
// and must go on with "): ". The scan never passes the end of the message, which keeps the final
// compare in range even for a message cut off after its digits.
bool WellFormedMessage(const std::string& message) {
  for (const std::string lead : {"Error: ", "Warning: "}) {
    const std::string start = lead + kSourceName + "(";
    if (message.compare(0, start.size(), start) != 0) continue;
    std::size_t i = start.size();
    const std::size_t digits = i;
    while (i < message.size() && message[i] >= '0' && message[i] <= '9') ++i;
    return i > digits && message.compare(i, 3, "): ") == 0;
  }
  return false;
}

// `warnedFixedName`: the compiler warned of a reference to a fixed name without a topic.
void CheckTopic(const THelpFile& file, const THelpTopic& topic, bool warnedFixedName,
                std::vector<std::string>& v) {
  const std::string text = TopicText(topic);
  if (text.size() > kMaxTopicText) v.push_back("a topic larger than a topic may be");
  const THelpLayout layout = LayoutHelpTopic(topic, kHelpViewerWidth);
  for (std::size_t i = 0; i < topic.CrossRefs.size(); ++i) {
    const TCrossRef& ref = topic.CrossRefs[i];
    // Offsets count from 1: offset 3 with length 4 ends at 2 + 4 = 6, so the text needs at least 6
    // characters. Testing for less than 1 first keeps the subtraction from wrapping round.
    if (ref.Offset < 1 || std::size_t(ref.Offset) - 1 + ref.Length > text.size() ||
        ref.Length == 0)
      v.push_back("a cross reference outside its topic's text");
    if (ref.Ref != kUnresolvedRef && !file.HasTopic(ref.Ref) && !warnedFixedName)
      v.push_back("a cross reference to a context without a topic");
    const TCrossRefPlace& place = layout.Refs[i];
    if (place.Line < 1 || place.Column >= int(layout.Lines[place.Line - 1].size()))
      v.push_back("a cross reference the help window cannot place");
  }
}

}  // namespace

std::vector<std::string> CheckHelpCompiler(std::span<const uint8_t> input) {
  std::vector<std::string> v;
  const HelpCompileResult result = CompileHelpSource(AsText(input), kSourceName);
  bool error = false;
  bool warnedFixedName = false;
  for (const std::string& message : result.Messages) {
    if (!WellFormedMessage(message)) v.push_back("a message of another form: " + message);
    if (message.rfind("Error: ", 0) == 0) error = true;
    if (message.find("which names no topic here") != std::string::npos) warnedFixedName = true;
  }
  // Equality catches both contradictions at once: success with an error message and failure
  // without one. Warnings alone leave the result free.
  if (result.Ok == error) v.push_back("the result disagrees with the messages");
  if (!result.Ok) {
    if (!result.HelpFile.empty()) v.push_back("a failed compilation gave a help file");
    return v;
  }
  const THelpFile file(result.HelpFile);
  if (!file.IsOpen()) {
    v.push_back("the compiled help file does not open");
    return v;
  }
  for (const HelpSymbol& symbol : result.Symbols)
    if (!file.HasTopic(symbol.Context))
      v.push_back("the topic of symbol " + symbol.Name + " is missing");
  for (std::size_t i = 0; i < file.Index().Used(); ++i)
    if (const auto topic = file.TopicAt(file.Index().Positions()[i])) CheckTopic(file, *topic, warnedFixedName, v);
  const std::vector<std::string> shown = CheckHelpFile(
      {reinterpret_cast<const uint8_t*>(result.HelpFile.data()), result.HelpFile.size()});
  v.insert(v.end(), shown.begin(), shown.end());
  return v;
}

}  // namespace wex::fuzz
