// The help file that the build makes from help/wexil21e.txt: it opens, has a topic for
// every help context the program uses, every cross reference leads to a topic, and its
// lines fit the help window's 46 columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "tools/help_compiler.h"
#include "vision/help/help_file.h"
#include "vision/help/help_wrap.h"

namespace wex {
namespace {

// Opens the built help file anew for each test and reads its topics in three forms: as plain text,
// as cross references and as lines laid out for the window. WEX_BIN_DIR must name the directory
// that holds the file, or each test fails in SetUp. The walks over all topics take their contexts
// from the file's own index, while kContexts holds the ones that must be there. The last test
// compiles the source again and compares the bytes, so a stale built file fails there.
constexpr int kViewerWidth = 46;

// hcNoContext, hcPassword ... hcHighSecurity.
const uint16_t kContexts[] = {0,    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,
                              1008, 1011, 1012, 1013, 1014, 1016, 1017, 1023, 1024};

// An unset variable gives an empty string without the tail, which is what the callers test for.
std::string EnvPath(const char* var, const std::string& tail) {
  const char* dir = std::getenv(var);
  return dir ? std::string(dir) + tail : std::string();
}

// Binary mode keeps the bytes unchanged for the comparison with the compiler's result. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HelpText : public testing::Test {
 protected:
  void SetUp() override {
    path_ = EnvPath("WEX_BIN_DIR", "/wexil21e.hlp");
    ASSERT_FALSE(path_.empty()) << "WEX_BIN_DIR is not set";
    file_ = OpenHelpFile(path_);
    // A fatal failure in SetUp keeps the test body from running, so the tests use file_ without
    // asking again.
    ASSERT_TRUE(file_.IsOpen()) << path_;
  }
  std::string path_;
  THelpFile file_;
};

TEST_F(HelpText, HasATopicForEveryContext) {
  for (uint16_t c : kContexts) {
    EXPECT_TRUE(file_.HasTopic(c)) << c;
    EXPECT_NE(file_.GetTopic(c), NoHelpTopic()) << c;
  }
}

TEST_F(HelpText, EveryCrossReferenceLeadsToATopicAndEveryTopicIsReached) {
  const THelpIndex& index = file_.Index();
  // Filled completely before the second loop reads it, because a topic may be referred to only by
  // one that comes later in the index.
  std::set<uint16_t> targets;
  for (std::size_t i = 0; i < index.Used(); ++i) {
    uint16_t context = index.Contexts()[i];
    THelpTopic t = file_.GetTopic(context);
    std::string text = TopicText(t);
    for (const TCrossRef& r : t.CrossRefs) {
      EXPECT_NE(r.Ref, kUnresolvedRef) << "in topic " << context;
      EXPECT_TRUE(file_.HasTopic(r.Ref)) << "in topic " << context << " to " << r.Ref;
      // Offsets count from 1: offset 1 with length 5 covers bytes 0 to 4. The lower bound comes
      // first because a negative end would turn into a huge number in the cast below.
      ASSERT_GE(r.Offset, 1);
      ASSERT_LE(std::size_t(r.Offset - 1 + r.Length), text.size());
      targets.insert(r.Ref);
    }
  }
  // A topic that is not a help context of the program must be reachable by a reference.
  std::set<uint16_t> contexts(std::begin(kContexts), std::end(kContexts));
  for (std::size_t i = 0; i < index.Used(); ++i) {
    uint16_t context = index.Contexts()[i];
    if (!contexts.count(context)) {
      EXPECT_TRUE(targets.count(context)) << context;
    }
  }
}

TEST_F(HelpText, LinesFitTheHelpWindow) {
  const THelpIndex& index = file_.Index();
  for (std::size_t i = 0; i < index.Used(); ++i) {
    uint16_t context = index.Contexts()[i];
    THelpLayout layout = LayoutHelpTopic(file_.GetTopic(context), kViewerWidth);
    EXPECT_GT(layout.Lines.size(), 2u) << context;
    for (std::size_t n = 0; n < layout.Lines.size(); ++n) {
      // Wrapping leaves a blank that falls just past the width on its line, so a correct line can
      // be 47 bytes long. Only what remains without trailing blanks has to fit.
      std::string line = layout.Lines[n];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      EXPECT_LE(line.size(), std::size_t(kViewerWidth))
          << context << " line " << n + 1 << ": " << line;
    }
    for (const TCrossRefPlace& p : layout.Refs) {
      EXPECT_GT(p.Line, 0) << context;
      EXPECT_LE(p.Column + p.Length, kViewerWidth) << context << " line " << p.Line;
    }
  }
}

// The decrypted-file field's help tells what becomes of an existing file on each ending.
TEST_F(HelpText, TheDecryptedFileTopicTellsWhatHappensToAnExistingFile) {
  std::string text = TopicText(file_.GetTopic(1005));
  // Line ends become blanks and runs of blanks shrink to one, so that a phrase is found even where
  // the text breaks it over two lines.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  std::string flat;
  for (const char c : text)
    if (c != ' ' || (flat.empty() || flat.back() != ' ')) flat += c;
  for (const char* phrase : {"Esc", "wrong password", "altered container", "as it was",
                             "temporary file", "symbolic link"})
    EXPECT_NE(flat.find(phrase), std::string::npos) << phrase;
}

TEST_F(HelpText, TheCommandLineTopicNamesEveryOptionAndExitCode) {
  std::string text = TopicText(file_.GetTopic(1017));
  for (const char* option :
       {"-o", "-y", "-e", "-v", "-p", "-c", "-d", "-x", "-x0", "-xs", "-h", "-?", "PWORD", "--help",
        "--version", "--force", "--legacy", "--high-security", "--password-fd=",
        "--password-file="})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  // The exit code table: one line per code, the code first.
  THelpLayout layout = LayoutHelpTopic(file_.GetTopic(1017), kViewerWidth);
  for (const char* code :
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "100", "101", "102", "129", "130",
        "255"}) {
    bool found = false;
    for (const std::string& line : layout.Lines)
      found = found || line.rfind(" " + std::string(code) + " ", 0) == 0;
    EXPECT_TRUE(found) << "exit code " << code;
  }
}

TEST_F(HelpText, SourceCompilesCleanlyToTheBuiltFile) {
  std::string source_path = EnvPath("WEX_SOURCE_DIR", "/help/wexil21e.txt");
  if (source_path.empty()) source_path = WEX_HELP_SOURCE_FILE;
  std::string source = ReadFile(source_path);
  ASSERT_FALSE(source.empty()) << source_path;
  HelpCompileResult r = CompileHelpSource(source, "wexil21e.txt");
  ASSERT_TRUE(r.Ok);
  EXPECT_TRUE(r.Messages.empty()) << testing::PrintToString(r.Messages);
  EXPECT_EQ(r.HelpFile, ReadFile(path_));
}

}  // namespace
}  // namespace wex
