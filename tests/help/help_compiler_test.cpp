// The help compiler on small sources: paragraphs, blank lines and comments, cross
// references, numbering, the exact bytes it writes, its errors and warnings, and the
// command-line program's handling of files.
#include "tools/help_compiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/help/help_test_bytes.h"
#include "tools/help_compiler_main.h"
#include "vision/help/help_file.h"

namespace wex {
namespace {

using test::Bytes;

// The topic of `context` after compiling `source`; fails the test on any message.
THelpTopic CompiledTopic(const std::string& source, uint16_t context) {
  HelpCompileResult r = CompileHelpSource(source, "t.txt");
  EXPECT_TRUE(r.Ok) << source;
  EXPECT_TRUE(r.Messages.empty()) << ::testing::PrintToString(r.Messages);
  THelpFile file(r.HelpFile);
  EXPECT_TRUE(file.HasTopic(context)) << source;
  return file.GetTopic(context);
}

// A line that starts with a blank does not wrap and is stored with a CR at its end; any other line
// of text wraps and gets one separating blank instead. Adjacent lines of the same kind share a
// paragraph. Blank lines are held back and become CRs at the start of the next paragraph, so those
// with no text after them disappear.
TEST(HelpCompiler, Paragraphs) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<TParagraph> paragraphs;
  };
  // The code page 437 strings are split before "e" because a hex escape takes every hex digit that
  // follows: "\x9Fe" would be read as one escape. Keep such splits when editing these literals.
  const std::vector<Case> cases = {
      {"wrapping lines join with blanks", ".topic A\nOne two\nthree\n", {{"One two three ", true}}},
      {"non-wrapping lines end in CR",
       ".topic A\n Line 1\n Line 2\n",
       {{" Line 1\r Line 2\r", false}}},
      {"a change of kind ends a paragraph",
       ".topic A\nText\n Table\nMore\n",
       {{"Text ", true}, {" Table\r", false}, {"More ", true}}},
      {"blank lines after the topic line", ".topic A\n\n\nText\n", {{"\r\rText ", true}}},
      {"a blank line between paragraphs",
       ".topic A\nOne\n\nTwo\n",
       {{"One ", true}, {"\rTwo ", true}}},
      {"a comment counts as a blank line",
       ".topic A\nOne\n; remark\nTwo\n",
       {{"One ", true}, {"\rTwo ", true}}},
      {"CR LF line ends", ".topic A\r\nOne\r\n\r\n Two\r\n", {{"One ", true}, {"\r Two\r", false}}},
      {"no line end at the end", ".topic A\nlast", {{"last ", true}}},
      {"blank lines at the end are dropped", ".topic A\nOne\n\n\n.topic B\n", {{"One ", true}}},
      {"a line of blanks does not wrap",
       ".topic A\nOne\n   \nTwo\n",
       {{"One ", true}, {"   \r", false}, {"Two ", true}}},
      {"{{ is a brace, } alone is text", ".topic A\nA {{ brace }\n", {{"A { brace } ", true}}},
      {"code page 437",
       ".topic A\nGr\xC3\xB6\xC3\x9F"
       "e \xE2\x86\x93\n",
       {{"Gr\x94\xE1"
         "e \x19 ",
         true}}},
      {"a byte order mark is skipped", "\xEF\xBB\xBF.topic A\nx\n", {{"x ", true}}},
  };
  for (const Case& c : cases) {
    // Context 3 is the number a first topic gets when its source gives none, so these sources can
    // leave numbers out.
    THelpTopic t = CompiledTopic(c.source, 3);
    EXPECT_EQ(t.Paragraphs, c.paragraphs) << c.what;
    EXPECT_TRUE(t.CrossRefs.empty()) << c.what;
  }
}

// A TCrossRef holds the target context, the offset of the reference in the topic's text counted
// from 1, and its length. In "See B now " the B is the fifth character, hence {4, 5, 1}: topic A
// took 3 and B the next number, 4. Blanks inside the shown text are stored as 0xFF, which counts
// as one character of the length.
TEST(HelpCompiler, CrossReferences) {
  struct Case {
    const char* what;
    std::string source;
    std::string text;  // the topic's whole text
    std::vector<TCrossRef> refs;
  };
  // In the row over several paragraphs, " Head" and its CR take 6 bytes, the blank line's CR is
  // the 7th and "See " fills 8 to 11, so B stands at 12. A reference without an alias shows the
  // name as the reference spells it, so {b} shows "b" although the topic is B. A built-in name
  // such as Close keeps its fixed number, 0xFF27, even when the source defines a topic for it.
  const std::vector<Case> cases = {
      {"without an alias, forward", ".topic A\nSee {B} now\n.topic B\n", "See B now ", {{4, 5, 1}}},
      {"with an alias",
       ".topic A\nSee {the other:B}.\n.topic B\n",
       "See the\xFFother. ",
       {{4, 5, 9}}},
      {"blanks around the alias", ".topic A\n{x: B }\n.topic B\n", "x ", {{4, 1, 1}}},
      {"case does not matter",
       ".topic A\n{b} {Other:b}\n.topic B\n",
       "b Other ",
       {{4, 1, 1}, {4, 3, 5}}},
      {"backward", ".topic B=7\n.topic A=3\nBack to {B}\n", "Back to B ", {{7, 9, 1}}},
      {"offsets count over all paragraphs",
       ".topic A\n Head\n\nSee {B}\n.topic B\n",
       " Head\r\rSee B ",
       {{4, 12, 1}}},
      {"in a non-wrapping line", ".topic A\n  {B}  x\n.topic B\n", "  B  x\r", {{4, 3, 1}}},
      {"two on one line", ".topic A\n{B}{A}\n.topic B\n", "BA ", {{4, 1, 1}, {3, 2, 1}}},
      {"a built-in name", ".topic A\n{Close}\n.topic Close\n", "Close ", {{0xFF27, 1, 5}}},
  };
  for (const Case& c : cases) {
    THelpTopic t = CompiledTopic(c.source, 3);
    EXPECT_EQ(TopicText(t), c.text) << c.what;
    EXPECT_EQ(t.CrossRefs, c.refs) << c.what;
  }
}

// Names are compared without case, so {Nowhere} and {nowhere:NOWHERE} count as one missing name
// and give one warning. All four references are still stored, the unresolved ones with context
// 0xFFFF, and the compilation succeeds.
TEST(HelpCompiler, UnresolvedReferencesWarnOnceAndKeepFFFF) {
  HelpCompileResult r = CompileHelpSource(
      ".topic A\nSee {File names} and {Nowhere}\n{nowhere:NOWHERE} {ok:A}\n", "t.txt");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Messages, (std::vector<std::string>{
                            "Warning: t.txt(2): Unresolved forward reference \"File names\"",
                            "Warning: t.txt(2): Unresolved forward reference \"Nowhere\"",
                        }));
  THelpTopic t = THelpFile(r.HelpFile).GetTopic(3);
  ASSERT_EQ(t.CrossRefs.size(), 4u);
  EXPECT_EQ(t.CrossRefs[0], (TCrossRef{0xFFFF, 5, 10}));
  EXPECT_EQ(t.CrossRefs[1].Ref, 0xFFFF);
  EXPECT_EQ(t.CrossRefs[2].Ref, 0xFFFF);
  EXPECT_EQ(t.CrossRefs[3].Ref, 3);
  // Offsets count from 1 and substr from 0, so offset 5 becomes 4.
  EXPECT_EQ(TopicText(t).substr(4, 10), "File\xFFnames");
}

TEST(HelpCompiler, Numbering) {
  HelpCompileResult r = CompileHelpSource(
      ".topic A, B=10, C\nabc\n.topic D\n.topic Dragging\n.topic E=5\n.topic F, G_2\n", "t.txt");
  ASSERT_TRUE(r.Ok) << ::testing::PrintToString(r.Messages);
  EXPECT_EQ(r.Symbols, (std::vector<HelpSymbol>{{"A", 3},
                                                {"B", 10},
                                                {"C", 11},
                                                {"D", 12},
                                                {"Dragging", 1},
                                                {"E", 5},
                                                {"F", 6},
                                                {"G_2", 7}}));
  THelpFile file(r.HelpFile);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Index().Used(), 8);
  EXPECT_EQ(
      std::vector<uint16_t>(file.Index().Contexts().begin(), file.Index().Contexts().begin() + 8),
      (std::vector<uint16_t>{1, 3, 5, 6, 7, 10, 11, 12}));
  // The symbols of one topic share its position; the first topic follows the header.
  EXPECT_EQ(file.Index().Position(3), 12);
  EXPECT_EQ(file.Index().Position(10), 12);
  EXPECT_EQ(file.Index().Position(11), 12);
  EXPECT_EQ(file.Index().Position(6), file.Index().Position(7));
  EXPECT_EQ(file.GetTopic(10).Paragraphs, (std::vector<TParagraph>{{"abc ", true}}));
}

// This pins the file format, which the reader depends on. Numbers are stored low byte first. The
// first topic starts at 12, behind the header, and takes 27 bytes, so the second starts at 39;
// that one takes 19, so the index starts at 58.
TEST(HelpCompiler, WritesTheExactBytes) {
  HelpCompileResult r = CompileHelpSource(
      ".topic NoContext=0\nHello {world:World}.\n\n.topic World=1000\n Line one\n", "t.txt");
  ASSERT_TRUE(r.Ok);
  Bytes b;
  // The header's two numbers are the file size less 8 and the position of the index. The index
  // takes 6 + 10 * 2 + 10 * 4 = 66 bytes, so the file has 124 and the first number is 116.
  b.Text("FBHF").Long(116).Long(58);
  // A topic is its type 10000, the paragraph count, each paragraph as size, wrap flag and text,
  // then the reference count and each reference as context, offset and length. The length is a
  // single byte.
  b.Word(10000).Word(1).Word(13).Byte(1).Text("Hello world. ");
  b.Word(1).Word(1000).Word(7).Byte(5);
  b.Word(10000).Word(1).Word(10).Byte(0).Text(" Line one\r").Word(0);
  ASSERT_EQ(b.size(), 58u);
  // The index is its type 10001, the used count and the slot count, then all contexts, then all
  // positions. Unused slots hold 0xFFFF and -1.
  b.Word(10001).Word(2).Word(10).Word(0).Word(1000);
  for (int i = 0; i < 8; ++i) b.Word(0xFFFF);
  b.Long(12).Long(39);
  for (int i = 0; i < 8; ++i) b.Long(-1);
  EXPECT_EQ(r.HelpFile, b.s);
}

TEST(HelpCompiler, IndexCapacityInTheFile) {
  // Ten topics would just fill ten slots, yet the index already grows to 20. That leaves a free
  // slot with position -1 behind the last topic, and a lookup above every context lands there and
  // gets the notice.
  for (int topics : {9, 10}) {
    std::string source;
    for (int i = 0; i < topics; ++i) source += ".topic T" + std::to_string(i) + "\nx\n";
    HelpCompileResult r = CompileHelpSource(source, "t.txt");
    ASSERT_TRUE(r.Ok);
    THelpFile file(r.HelpFile);
    EXPECT_EQ(file.Index().Used(), topics);
    EXPECT_EQ(file.Index().Size(), topics < 10 ? 10 : 20);
  }
}

TEST(HelpCompiler, TopicSizeLimit) {
  // The line's text plus its separating blank: exactly at the limit, and one byte over.
  const std::string fits = ".topic A\n" + std::string(kMaxTopicText - 1, 'x') + "\n";
  EXPECT_TRUE(CompileHelpSource(fits, "t.txt").Ok);
  const std::string over = ".topic A\n" + std::string(kMaxTopicText, 'x') + "\n";
  HelpCompileResult r = CompileHelpSource(over, "t.txt");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Messages, (std::vector<std::string>{"Error: t.txt(2): Topic too large."}));
  // The limit counts all paragraphs of the topic and their leading blank lines.
  const std::string half(kMaxTopicText / 2, 'y');
  HelpCompileResult two = CompileHelpSource(".topic A\n" + half + "\n\n" + half + "\n", "t.txt");
  EXPECT_FALSE(two.Ok);
  EXPECT_EQ(two.Messages.back(), "Error: t.txt(4): Topic too large.");
  // Each topic has its own limit.
  const std::string line = std::string(kMaxTopicText - 1, 'z') + "\n";
  EXPECT_TRUE(CompileHelpSource(".topic A\n" + line + ".topic B\n" + line, "t.txt").Ok);
}

// An error ends the compilation: it is the last message, the only one that starts with "Error: ",
// and no help file bytes are returned.
TEST(HelpCompiler, Errors) {
  struct Case {
    std::string source;
    std::string message;
  };
  // Context numbers stop at 65534 because 65535 is 0xFFFF, the mark of an unresolved reference and
  // of an unused index slot. Numbers that are only implied are checked like written ones: after
  // A=65534 the next symbol B would be 65535, and in "B=3, C" the C would be 4, which A already
  // has.
  const std::vector<Case> cases = {
      {".topix A\n", "Error: src.txt(1): TOPIC expected"},
      {".Topic A\n.index\n", "Error: src.txt(2): TOPIC expected"},
      {"Text first\n.topic A\n", "Error: src.txt(1): TOPIC expected"},
      {"\n; only a remark\n", "Error: src.txt(2): No topic defined"},
      {"", "Error: src.txt(1): No topic defined"},
      {".topic\n", "Error: src.txt(1): Symbol expected"},
      {".topic A,\n", "Error: src.txt(1): Symbol expected"},
      {".topic A=\n", "Error: src.txt(1): Number expected"},
      {".topic A B\n", "Error: src.txt(1): \",\" expected"},
      {".topic A\nx\n.topic a\n", "Error: src.txt(3): Redefinition of a"},
      {".topic A=99999999\n",
       "Error: src.txt(1): Context number 99999999 out of range (0 to 65534)"},
      {".topic A=65534, B\n", "Error: src.txt(1): Context number 65535 out of range (0 to 65534)"},
      {".topic A=5\n.topic B=5\n", "Error: src.txt(2): Context 5 is already used by A"},
      {".topic A=4\n.topic B=3, C\n", "Error: src.txt(2): Context 4 is already used by A"},
      {".topic Open=5\n", "Error: src.txt(1): Open has the fixed context number 65282"},
      {".topic Zoom\n.topic Zoom\n", "Error: src.txt(2): Redefinition of Zoom"},
      {".topic A\nok\nSee {B\n", "Error: src.txt(3): Unterminated topic reference."},
      {".topic A\nSee {B}{\n", "Error: src.txt(2): Unterminated topic reference."},
      {".topic A\n{:B}\n", "Error: src.txt(2): Topic reference without text."},
      {".topic A\n{x:}\n", "Error: src.txt(2): Symbol expected"},
      {".topic A\n{" + std::string(256, 'r') + ":A}\n",
       "Error: src.txt(2): Topic reference longer than 255 characters."},
  };
  for (const Case& c : cases) {
    HelpCompileResult r = CompileHelpSource(c.source, "src.txt");
    EXPECT_FALSE(r.Ok) << c.source;
    EXPECT_TRUE(r.HelpFile.empty()) << c.source;
    // This must be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(r.Messages.empty()) << c.source;
    EXPECT_EQ(r.Messages.back(), c.message) << c.source;
    int errors = 0;
    // rfind with position 0 can only match at the start of the string, so a message that merely
    // contains the word is not counted.
    for (const std::string& m : r.Messages) errors += m.rfind("Error: ", 0) == 0;
    EXPECT_EQ(errors, 1) << c.source;
  }
  // A reference of exactly 255 characters is fine.
  EXPECT_TRUE(CompileHelpSource(".topic A\n{" + std::string(255, 'r') + ":A}\n", "s").Ok);
}

// These problems only warn, and the help file is still made. One "?" stands for a whole character,
// not for each of its bytes: the three bytes of U+20AC give a single "?". A tab is kept in the
// text as it is.
TEST(HelpCompiler, CharacterWarnings) {
  struct Case {
    std::string line;
    std::string text;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"5 \xE2\x82\xAC", "5 ? ",
       "Warning: w.txt(2): Character U+20AC is not in code page 437; \"?\" is used"},
      {"a\xE2\x99\xAA"
       "b",
       "a?b ", "Warning: w.txt(2): Character U+266A is not in code page 437; \"?\" is used"},
      {"bad \xC3", "bad ? ", "Warning: w.txt(2): Malformed UTF-8; \"?\" is used"},
      {"x\ty", "x\ty ", "Warning: w.txt(2): Tab character; tabs are not expanded, use blanks"},
  };
  for (const Case& c : cases) {
    HelpCompileResult r = CompileHelpSource(".topic A\n" + c.line + "\n", "w.txt");
    ASSERT_TRUE(r.Ok) << c.line;
    EXPECT_EQ(r.Messages, std::vector<std::string>{c.warning}) << c.line;
    EXPECT_EQ(TopicText(THelpFile(r.HelpFile).GetTopic(3)), c.text) << c.line;
  }
}

class HelpCompilerProgram : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_.path() / name).string();
    // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at
    // the end of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A file that cannot be opened reads as an empty string, so a missing output shows up as a
  // difference in the comparison.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_.path() / name); }

  test::TempDir dir_;
};

TEST_F(HelpCompilerProgram, CompilesToTheDefaultName) {
  const std::string source = ".topic A=0\nSome help.\n";
  std::string path = Write("mytext.txt", source);
  std::ostringstream err;
  EXPECT_EQ(RunHelpCompiler({path}, err), 0);
  EXPECT_EQ(err.str(), "");
  // With one argument the output goes next to the source, with .txt replaced by .hlp, and holds
  // the same bytes the compiler function returns.
  EXPECT_EQ(Read((dir_.path() / "mytext.hlp").string()), CompileHelpSource(source, path).HelpFile);
  EXPECT_FALSE(Exists("mytext.hlp.part"));
}

TEST_F(HelpCompilerProgram, CompilesToAGivenNameAndReportsWarnings) {
  std::string path = Write("in.txt", ".topic A=0\nSee {B}.\n");
  std::string out = (dir_.path() / "out.hlp").string();
  std::ostringstream err;
  // Warnings go to the error stream but leave the exit code at 0, and the help file is written all
  // the same.
  EXPECT_EQ(RunHelpCompiler({path, out}, err), 0);
  EXPECT_EQ(err.str(), "Warning: " + path + "(2): Unresolved forward reference \"B\"\n");
  EXPECT_TRUE(THelpFile(Read(out)).HasTopic(0));
}

TEST_F(HelpCompilerProgram, AnErrorNamesTheSourceAndLeavesNoFile) {
  std::string path = Write("bad.txt", ".topic A\nfine\n.topic A\n");
  std::string out = (dir_.path() / "bad.hlp").string();
  std::ostringstream err;
  // An error in the source gives exit code 1, and neither the help file nor a .part file remains,
  // so a failed run cannot be taken for a finished one.
  EXPECT_EQ(RunHelpCompiler({path, out}, err), 1);
  EXPECT_EQ(err.str(), "Error: " + path + "(3): Redefinition of A\n");
  EXPECT_FALSE(Exists("bad.hlp"));
  EXPECT_FALSE(Exists("bad.hlp.part"));
}

TEST_F(HelpCompilerProgram, FileProblems) {
  std::ostringstream err;
  EXPECT_EQ(RunHelpCompiler({(dir_.path() / "none.txt").string()}, err), 1);
  EXPECT_NE(err.str().find("Error: cannot read the help source"), std::string::npos);

  std::string path = Write("ok.txt", ".topic A\nx\n");
  // A second stream, so that the message of the first run cannot satisfy the check of this one.
  std::ostringstream err2;
  EXPECT_EQ(RunHelpCompiler({path, (dir_.path() / "no_dir" / "x.hlp").string()}, err2), 1);
  EXPECT_NE(err2.str().find("Error: cannot write the help file"), std::string::npos);

  std::ostringstream usage;
  // A wrong number of arguments gives exit code 2, which a caller can tell from the 1 of a failed
  // compilation.
  EXPECT_EQ(RunHelpCompiler({}, usage), 2);
  EXPECT_EQ(RunHelpCompiler({"a", "b", "c"}, usage), 2);
  EXPECT_NE(usage.str().find("Usage: wexhc"), std::string::npos);
}

}  // namespace
}  // namespace wex
