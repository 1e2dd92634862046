/*
 * Turns help source text into the bytes of a help file, together with messages and the list of
 * defined symbols. Each source line is converted to code page 437 and then handled as a blank or
 * comment, a topic header starting with a dot, or paragraph text added to the latest topic.
 * References may name topics defined further down, so they are stored unresolved with their symbol
 * and filled in after the last line. Only then are the topics written out. The first error stops
 * the work and leaves no help file, while warnings let it go on.
 */
#include "tools/help_compiler.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "platform/text/cp437.h"
#include "tools/help_file_writer.h"
#include "vision/help/help_topic.h"

namespace wex {
namespace {

// Contexts a symbol may take: 0xFFFF marks an unresolved cross reference.
constexpr long kMaxContext = 0xFFFE;
// The length of a reference is stored in a uint8_t, so 255 is the most it can hold.
constexpr std::size_t kMaxRefLength = 255;

struct BuiltIn {
  std::string_view Name;
  uint16_t Context;
};

// Names with fixed help contexts, matched with case: the dragging context and the
// application's reserved commands.
constexpr std::array<BuiltIn, 22> kBuiltIns = {{
    {"Dragging", 1},      {"New", 0xFF01},     {"Open", 0xFF02},      {"Save", 0xFF03},
    {"SaveAs", 0xFF04},   {"SaveAll", 0xFF05}, {"ChangeDir", 0xFF06}, {"DosShell", 0xFF07},
    {"Exit", 0xFF08},     {"Undo", 0xFF10},    {"Cut", 0xFF11},       {"Copy", 0xFF12},
    {"Paste", 0xFF13},    {"Clear", 0xFF14},   {"Tile", 0xFF20},      {"Cascade", 0xFF21},
    {"CloseAll", 0xFF22}, {"Resize", 0xFF23},  {"Zoom", 0xFF24},      {"Next", 0xFF25},
    {"Prev", 0xFF26},     {"Close", 0xFF27},
}};

// The match is exact: "Copy" gives 0xFF12, but "copy" gives nothing and is treated as an ordinary
// symbol.
std::optional<uint16_t> BuiltInContext(std::string_view name) {
  for (const BuiltIn& b : kBuiltIns)
    if (b.Name == name) return b.Context;
  return std::nullopt;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSymbolChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}

// Changes ASCII letters only, which is enough for symbol keys because IsSymbolChar admits no
// others.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return u;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// State for compiling one source. Run moves the messages and symbols out at the end, so an object
// serves a single run.
class Compiler {
 public:
  explicit Compiler(std::string_view source_name) : name_(source_name) {}

  HelpCompileResult Run(std::string_view source);

 private:
  // A reference waiting for its context. It holds an index because CrossRefs may reallocate as it
  // grows, which would invalidate a pointer.
  struct PendingRef {
    std::string Symbol;
    int Line = 0;
    std::size_t Index = 0;  // into the topic's CrossRefs
  };
  // One topic under construction. All the contexts listed in its header lead to the same body.
  struct Topic {
    std::vector<uint16_t> Contexts;
    THelpTopic Body;
    std::vector<PendingRef> Refs;
  };
  struct Symbol {
    std::string Name;
    uint16_t Context = 0;
  };

  bool Error(int line, const std::string& text);
  void Warning(int line, const std::string& text);
  std::string ToCp437(std::string_view utf8, int line);

  bool TopicLine(std::string_view line, int n);
  bool DefineSymbol(const std::string& name, std::optional<long> number, int n);
  bool TextLine(std::string_view line, int n);
  void BlankLine();
  void CloseParagraph();
  void FinishTopic();
  void ResolveReferences();
  std::optional<uint16_t> Lookup(const std::string& symbol) const;

  std::string name_;
  std::vector<std::string> messages_;
  std::vector<HelpSymbol> defined_;
  std::map<std::string, Symbol> symbols_;     // by upper-case name
  // Looking up with [] adds a missing name as false, which reads the same as not defined.
  std::map<std::string, bool> built_ins_;     // built-in names that already named a topic
  std::map<uint16_t, std::string> contexts_;  // context -> the symbol that took it
  // The last ordinary context given out. The next symbol without a number takes one more, so the
  // first gets 3.
  long counter_ = 2;
  std::vector<Topic> topics_;
  bool paragraph_open_ = false;
  // Blank lines seen since the last paragraph, held back until another paragraph of the same topic
  // starts.
  int pending_blank_ = 0;
  std::size_t closed_size_ = 0;  // text of the current topic's finished paragraphs
};

// Returns false so that a caller can report and fail in one statement. The message reads like
// "Error: demo.txt(12): TOPIC expected".
bool Compiler::Error(int line, const std::string& text) {
  messages_.push_back("Error: " + name_ + "(" + std::to_string(line) + "): " + text);
  return false;
}

void Compiler::Warning(int line, const std::string& text) {
  messages_.push_back("Warning: " + name_ + "(" + std::to_string(line) + "): " + text);
}

// Gives one byte for each decoded character, so later lengths and offsets count screen characters,
// not UTF-8 bytes. At most one warning is given per line, whichever problem comes first.
std::string Compiler::ToCp437(std::string_view utf8, int line) {
  std::string out;
  bool warned = false;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t u = 0;
    std::size_t used = DecodeUtf8(utf8.substr(i), u);
    // A replacement character really present in the source takes three bytes, so U+FFFD from a
    // single byte means a decoding failure.
    bool malformed = used == 0 || (u == U'\uFFFD' && used == 1);
    // When nothing can be decoded the rest of the line is consumed as one "?", otherwise the loop
    // would not advance.
    if (used == 0) used = utf8.size() - i;
    i += used;
    uint8_t b = malformed ? uint8_t('?') : UnicodeToCp437(u);
    // CR and LF carry line structure inside paragraphs; no other character may become one,
    // and a CR inside a source line ends no line of the source.
    const bool strayReturn = !malformed && u == U'\r';
    // A "?" counts as a loss only if the source had another character there.
    bool lost = malformed || strayReturn || (b == '?' && u != U'?') ||
                (u >= 0x80 && (b == '\r' || b == '\n'));
    if (lost) {
      b = '?';
      if (!warned) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(u));
        Warning(line, malformed     ? std::string("Malformed UTF-8; \"?\" is used")
                      : strayReturn ? std::string("Carriage return inside a line; \"?\" is used")
                                    : std::string("Character ") + code +
                                          " is not in code page 437; \"?\" is used");
        warned = true;
      }
    }
    if (u == U'\t' && !warned) {
      Warning(line, "Tab character; tabs are not expanded, use blanks");
      warned = true;
    }
    out += char(b);
  }
  return out;
}

HelpCompileResult Compiler::Run(std::string_view source) {
  HelpCompileResult result;
  // A byte order mark would otherwise sit before the first character and hide a leading dot or
  // semicolon.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  int n = 0;
  bool ok = true;
  while (ok && !source.empty()) {
    std::size_t lf = source.find('\n');
    std::string_view raw = source.substr(0, lf);
    // The last line may lack its line feed. With one, the source is empty afterwards and no extra
    // line is counted.
    source.remove_prefix(lf == std::string_view::npos ? source.size() : lf + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++n;
    std::string line = ToCp437(raw, n);
    // A comment line acts as a blank line: it ends the open paragraph and adds to the blank lines
    // before the next one.
    if (line.empty() || line[0] == ';')
      BlankLine();
    else if (line[0] == '.')
      ok = TopicLine(line, n);
    else
      ok = TextLine(line, n);
  }
  if (ok) {
    FinishTopic();
    if (topics_.empty()) ok = Error(n > 0 ? n : 1, "No topic defined");
  }
  if (ok) {
    ResolveReferences();
    HelpFileWriter writer;
    for (const Topic& t : topics_) {
      // The contexts of a topic are recorded before its body is put, so that they refer to the
      // place where it begins.
      for (uint16_t c : t.Contexts)
        if (!writer.RecordPositionInIndex(c)) ok = Error(n, "Too many topics");
      if (!ok) break;
      writer.PutTopic(t.Body);
    }
    if (ok) result.HelpFile = writer.Finish();
  }
  result.Ok = ok;
  result.Messages = std::move(messages_);
  if (ok) result.Symbols = std::move(defined_);
  return result;
}

bool Compiler::TopicLine(std::string_view line, int n) {
  std::size_t i = 1;
  while (i < line.size() && IsLetter(line[i])) ++i;
  // The keyword must follow the dot directly, in either case. ".topic" passes, ".TOPICS" does not.
  if (Upper(line.substr(1, i - 1)) != "TOPIC") return Error(n, "TOPIC expected");
  // The previous topic has to be finished before the new one is added, because CloseParagraph
  // works on the last topic in the list.
  FinishTopic();
  topics_.emplace_back();
  auto skip_blanks = [&] {
    while (i < line.size() && line[i] == ' ') ++i;
  };
  for (;;) {
    skip_blanks();
    std::size_t start = i;
    while (i < line.size() && IsSymbolChar(line[i])) ++i;
    if (start == i) return Error(n, "Symbol expected");
    std::string name(line.substr(start, i - start));
    skip_blanks();
    std::optional<long> number;
    if (i < line.size() && line[i] == '=') {
      ++i;
      skip_blanks();
      std::size_t digits = i;
      long value = 0;
      // Once the value is over the limit it stops growing, so a long number cannot overflow: the
      // largest possible value is 655349. The remaining digits are still read, and the error
      // message quotes them all.
      for (; i < line.size() && IsDigit(line[i]); ++i)
        if (value <= kMaxContext) value = value * 10 + (line[i] - '0');
      if (digits == i) return Error(n, "Number expected");
      if (value > kMaxContext)
        return Error(n, "Context number " + std::string(line.substr(digits, i - digits)) +
                            " out of range (0 to " + std::to_string(kMaxContext) + ")");
      number = value;
      skip_blanks();
    }
    if (!DefineSymbol(name, number, n)) return false;
    if (i == line.size()) return true;
    if (line[i] != ',') return Error(n, "\",\" expected");
    // After a comma another symbol is required, so a header ending in a comma fails with "Symbol
    // expected".
    ++i;
  }
}

// Gives a symbol its context and adds it to the current topic. A built-in name may repeat its own
// fixed number but take no other, and it leaves the counter alone. After "A=100" a plain "B" gets
// 101.
bool Compiler::DefineSymbol(const std::string& name, std::optional<long> number, int n) {
  uint16_t context = 0;
  if (std::optional<uint16_t> fixed = BuiltInContext(name)) {
    if (number && *number != *fixed)
      return Error(n, name + " has the fixed context number " + std::to_string(*fixed));
    if (built_ins_[name]) return Error(n, "Redefinition of " + name);
    built_ins_[name] = true;
    context = *fixed;
  } else {
    long value = number ? *number : counter_ + 1;
    if (value > kMaxContext)
      return Error(n, "Context number " + std::to_string(value) + " out of range (0 to " +
                          std::to_string(kMaxContext) + ")");
    counter_ = value;
    context = uint16_t(value);
    std::string key = Upper(name);
    if (symbols_.count(key)) return Error(n, "Redefinition of " + name);
    symbols_[key] = {name, context};
  }
  // Different names can still collide on a number, as "Foo=1" does with "Dragging", so contexts
  // are checked apart from names.
  if (auto used = contexts_.find(context); used != contexts_.end())
    return Error(n, "Context " + std::to_string(context) + " is already used by " + used->second);
  contexts_[context] = name;
  defined_.push_back({name, context});
  topics_.back().Contexts.push_back(context);
  return true;
}

bool Compiler::TextLine(std::string_view line, int n) {
  if (topics_.empty()) return Error(n, "TOPIC expected");
  Topic& topic = topics_.back();
  const bool wrap = line[0] != ' ';
  // A leading blank marks text that keeps its lines. Changing between the two kinds starts a new
  // paragraph even without a blank line between them.
  if (paragraph_open_ && topic.Body.Paragraphs.back().Wrap != wrap) CloseParagraph();
  if (!paragraph_open_) {
    // The held blank lines become leading carriage returns: two of them before "Text" give
    // "\r\rText".
    topic.Body.Paragraphs.push_back({std::string(std::size_t(pending_blank_), '\r'), wrap});
    pending_blank_ = 0;
    paragraph_open_ = true;
  }
  std::string& out = topic.Body.Paragraphs.back().Text;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '{') {
      out += line[i++];
      continue;
    }
    // A doubled opening brace stands for one literal brace. A closing brace outside a reference is
    // plain text.
    if (i + 1 < line.size() && line[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    std::size_t close = line.find('}', i + 1);
    if (close == std::string_view::npos) return Error(n, "Unterminated topic reference.");
    std::string_view inner = line.substr(i + 1, close - i - 1);
    std::size_t colon = inner.find(':');
    std::string_view text = inner.substr(0, colon);
    // Without a colon the shown text is also the symbol. "{Long topic: Long}" shows "Long topic"
    // and refers to "Long".
    std::string_view symbol =
        colon == std::string_view::npos ? text : TrimBlanks(inner.substr(colon + 1));
    if (text.empty()) return Error(n, "Topic reference without text.");
    if (symbol.empty()) return Error(n, "Symbol expected");
    if (text.size() > kMaxRefLength)
      return Error(n,
                   "Topic reference longer than " + std::to_string(kMaxRefLength) + " characters.");
    // Offsets count from 1 over the whole topic, not the paragraph. With nothing closed and "See "
    // already in the paragraph, the reference starts at 5.
    std::size_t offset = closed_size_ + out.size() + 1;
    // Checked before the offset is narrowed to int16_t below.
    if (offset - 1 + text.size() > kMaxTopicText) return Error(n, "Topic too large.");
    topic.Refs.push_back({std::string(symbol), n, topic.Body.CrossRefs.size()});
    topic.Body.CrossRefs.push_back({kUnresolvedRef, int16_t(offset), uint8_t(text.size())});
    // Blanks are replaced one for one, so the stored length still matches the text.
    for (char c : text) out += c == ' ' ? '\xFF' : c;
    i = close + 1;
  }
  // Wrapping lines are joined by a blank, the others keep their line end. Either character counts
  // towards the topic's size.
  out += wrap ? ' ' : '\r';
  if (closed_size_ + out.size() > kMaxTopicText) return Error(n, "Topic too large.");
  return true;
}

// Blank lines before the first topic are dropped.
void Compiler::BlankLine() {
  if (topics_.empty()) return;
  CloseParagraph();
  ++pending_blank_;
}

void Compiler::CloseParagraph() {
  if (!paragraph_open_) return;
  closed_size_ += topics_.back().Body.Paragraphs.back().Text.size();
  paragraph_open_ = false;
}

// Clearing the held blank lines drops those at the end of a topic, so they don't open the next
// one.
void Compiler::FinishTopic() {
  CloseParagraph();
  pending_blank_ = 0;
  closed_size_ = 0;
}

// Tries built-in names first, as DefineSymbol does, so a name leads to the same entry in both
// places.
std::optional<uint16_t> Compiler::Lookup(const std::string& symbol) const {
  if (std::optional<uint16_t> fixed = BuiltInContext(symbol)) return fixed;
  auto it = symbols_.find(Upper(symbol));
  if (it == symbols_.end()) return std::nullopt;
  return it->second.Context;
}

// Must run after all topics are read. An unknown symbol only causes a warning, and its reference
// keeps kUnresolvedRef. Each symbol is reported once, at its first such use, without regard to
// case.
void Compiler::ResolveReferences() {
  std::map<std::string, bool> reported;
  for (Topic& t : topics_) {
    for (const PendingRef& r : t.Refs) {
      if (std::optional<uint16_t> context = Lookup(r.Symbol)) {
        t.Body.CrossRefs[r.Index].Ref = *context;
        // A fixed name keeps its context, but with no topic of its own here the help
        // window would show another topic or none.
        if (BuiltInContext(r.Symbol) && !built_ins_[r.Symbol] && !reported[Upper(r.Symbol)]) {
          reported[Upper(r.Symbol)] = true;
          Warning(r.Line, "Reference to \"" + r.Symbol + "\", which names no topic here");
        }
      } else if (!reported[Upper(r.Symbol)]) {
        reported[Upper(r.Symbol)] = true;
        Warning(r.Line, "Unresolved forward reference \"" + r.Symbol + "\"");
      }
    }
  }
}

}  // namespace

HelpCompileResult CompileHelpSource(std::string_view source, std::string_view source_name) {
  return Compiler(source_name).Run(source);
}

}  // namespace wex
