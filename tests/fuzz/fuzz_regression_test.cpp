// Every seed and every input that fuzzing found keeps the rules its target checks, and each
// finding's input now gives the behaviour of its fix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/checks/command_line_check.h"
#include "fuzz/checks/decode_run_check.h"
#include "fuzz/checks/help_compiler_check.h"
#include "fuzz/checks/help_file_check.h"
#include "fuzz/checks/key_decoder_check.h"
#include "fuzz/checks/password_file_check.h"
#include "fuzz/checks/sealed_reader_check.h"
#include "platform/terminal/key_decoder.h"
#include "tools/help_compiler.h"
#include "vision/help/help_file.h"

namespace wex::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Check = std::function<std::vector<std::string>(std::span<const uint8_t>)>;

Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path Reproducer(const std::string& target, const std::string& name) {
  return fs::path(WEX_FUZZ_REPRODUCER_DIR) / target / name;
}

const std::map<std::string, Check>& Checks() {
  static const std::map<std::string, Check> checks = {
      {"command_line", CheckCommandLine},
      {"decode_run", [](std::span<const uint8_t> in) { return CheckDecodeRun(in).Violations; }},
      {"help_compiler", CheckHelpCompiler},
      {"help_file", CheckHelpFile},
      {"key_decoder", CheckKeyDecoder},
      {"password_file", CheckPasswordFile},
      {"sealed_reader", CheckSealedReader},
  };
  return checks;
}

TEST(FuzzRegression, SeedsAndFoundInputsKeepEveryRule) {
  int inputs = 0;
  for (const auto& [target, check] : Checks()) {
    for (const fs::path& dir : {fs::path(WEX_FUZZ_CORPUS_DIR) / target,
                               fs::path(WEX_FUZZ_REPRODUCER_DIR) / target}) {
      if (!fs::exists(dir)) continue;
      for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(check(Read(entry.path())), std::vector<std::string>{});
        ++inputs;
      }
    }
    EXPECT_TRUE(fs::exists(fs::path(WEX_FUZZ_CORPUS_DIR) / target)) << "no seeds for " << target;
  }
  EXPECT_GT(inputs, 20);
}

// The seed containers of each mode are intact containers of the fuzzing password: the
// fuzzing starts from runs that decode all the way.
TEST(FuzzRegression, DecodeSeedsOfEachModeComplete) {
  for (const char* seed :
       {"normal", "high_security", "empty_batch_erase", "stream_normal", "stream_high_security"}) {
    SCOPED_TRACE(seed);
    const DecodeRunResult result = CheckDecodeRun(Read(fs::path(WEX_FUZZ_CORPUS_DIR) / "decode_run" / seed));
    EXPECT_EQ(result.Outcome, RunOutcome::kCompleted);
    EXPECT_TRUE(result.Violations.empty());
  }
  EXPECT_EQ(CheckDecodeRun(Read(fs::path(WEX_FUZZ_CORPUS_DIR) / "decode_run" / "wrong_password")).Outcome,
            RunOutcome::kWrongPassword);
}

std::vector<InputEvent> DecodeInPieces(const std::string& bytes, std::size_t piece) {
  KeyDecoder decoder;
  for (std::size_t i = 0; i < bytes.size(); i += piece) decoder.Feed(bytes.substr(i, piece), 0);
  decoder.Expire(KeyDecoder::kEscapeDelayMs);
  std::vector<InputEvent> events;
  while (const auto e = decoder.Next()) events.push_back(*e);
  return events;
}

// A control sequence longer than any terminal sends is dropped whole, however its bytes are
// split into reads: neither a key from its parameters (F7 from "18...~") nor its tail typed
// as characters.
TEST(FuzzRegression, OverlongControlSequenceIsDroppedWholeInAnyPieces) {
  for (const char* name : {"overlong_intermediates_split", "overlong_parameters_whole"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CheckKeyDecoder(Read(Reproducer("key_decoder", name))), std::vector<std::string>{});
  }
  const std::string sequences[] = {
      "\x1b[18" + std::string(100, ':') + "~a",  // parameters
      "\x1b[" + std::string(80, '(') + "Ma",     // intermediates
      "\x1b[1" + std::string(80, ' ') + "2a",    // a stray byte after them is read on its own
  };
  const std::vector<std::vector<uint8_t>> chars = {{'a'}, {'a'}, {'2', 'a'}};
  for (std::size_t c = 0; c < std::size(sequences); ++c)
    for (const std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(15), std::size_t(500)}) {
      SCOPED_TRACE("sequence " + std::to_string(c) + " in pieces of " + std::to_string(piece));
      std::vector<uint8_t> got;
      for (const InputEvent& e : DecodeInPieces(sequences[c], piece)) got.push_back(e.key.charCode);
      EXPECT_EQ(got, chars[c]);
    }
}

// A reference to a fixed name (New, Copy, Dragging ...) that names no topic of the source
// keeps the name's context, and the compiler warns that the help window would find no topic
// of its own there.
TEST(FuzzRegression, ReferenceToFixedNameWithoutTopicWarns) {
  const Bytes source = Read(Reproducer("help_compiler", "fixed_name_without_topic.txt"));
  const HelpCompileResult r =
      CompileHelpSource(std::string(source.begin(), source.end()), "fuzz.txt");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Messages, (std::vector<std::string>{
                            "Warning: fuzz.txt(2): Reference to \"New\", which names no topic here"}));
  const THelpTopic topic = THelpFile(r.HelpFile).GetTopic(3);
  ASSERT_EQ(topic.CrossRefs.size(), 1u);
  EXPECT_EQ(topic.CrossRefs[0].Ref, 0xFF01);
  EXPECT_EQ(CheckHelpCompiler(source), std::vector<std::string>{});

  const HelpCompileResult named = CompileHelpSource(".topic A\n{New} {New}\n.topic New\n", "t.txt");
  EXPECT_TRUE(named.Messages.empty());
}

// A CR inside a source line (here the whole text of a reference) is no line end of the
// source: it becomes "?" with a warning, so that no reference or line of text is split
// where the source did not split it.
TEST(FuzzRegression, ReturnInsideSourceLineBecomesQuestionMark) {
  const Bytes source = Read(Reproducer("help_compiler", "return_inside_reference.txt"));
  const HelpCompileResult r =
      CompileHelpSource(std::string(source.begin(), source.end()), "fuzz.txt");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Messages, (std::vector<std::string>{
                            "Warning: fuzz.txt(2): Carriage return inside a line; \"?\" is used",
                            "Warning: fuzz.txt(2): Unresolved forward reference \"?\""}));
  EXPECT_EQ(TopicText(THelpFile(r.HelpFile).GetTopic(3)), "? ");
  EXPECT_EQ(CheckHelpCompiler(source), std::vector<std::string>{});

  const HelpCompileResult crlf = CompileHelpSource(".topic A\r\nOne\r\n two\r\n", "t.txt");
  EXPECT_TRUE(crlf.Messages.empty());
  EXPECT_EQ(TopicText(THelpFile(crlf.HelpFile).GetTopic(3)), "One  two\r");
}

}  // namespace
}  // namespace wex::fuzz
