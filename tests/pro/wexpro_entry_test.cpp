#include "pro/wexpro_entry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/pro/expected_texts.h"

namespace wex {
namespace {

// The arguments laid out as the process start lays them out: one block of NUL-terminated
// strings, argv pointing into it.
class ArgumentBlock {
 public:
  explicit ArgumentBlock(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
      block_.insert(block_.end(), a.begin(), a.end());
      block_.push_back('\0');
    }
    std::size_t offset = 0;
    for (const std::string& a : arguments) {
      pointers_.push_back(block_.data() + offset);
      offset += a.size() + 1;
    }
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }
  std::string Contents() const { return std::string(block_.begin(), block_.end()); }

 private:
  std::vector<char> block_;
  std::vector<char*> pointers_;
};

uint8_t NoCoprocessor() {
  return 0;
}
uint8_t Coprocessor387() {
  return 3;
}

struct EntryRun {
  int exitCode = -1;
  std::string output;
  JobSettings settings;
  std::string argumentMemory;
};

EntryRun RunEntry(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {},
                  CoprocessorDetector detector = Coprocessor387) {
  EntryRun run;
  ArgumentBlock block(arguments);
  ConsoleWriter console(run.output, false);
  const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
    const auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  };
  run.exitCode = WexproEntry(block.argc(), block.argv(), lookup, detector, console, run.settings);
  run.argumentMemory = block.Contents();
  return run;
}

TEST(WexproEntry, WithoutCoprocessorStopsBeforeAnythingElse) {
  const EntryRun run = RunEntry({"wexpro", "-h"}, {}, NoCoprocessor);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "Numeric co-processor required\n");
}

TEST(WexproEntry, ExitCodesAndLinesAfterTheBanner) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string line;
  };
  const Case cases[] = {
      {{"wexpro"}, 0, ""},
      {{"wexpro", "-oa.txt", "-c"}, 0, ""},
      {{"wexpro", "-k"}, 2, "option not recognized : \"-k\"  (/h = help)\n"},
      {{"wexpro", "-"}, 2, "option not recognized : \"-\"  (/h = help)\n"},
      {{"wexpro", "LETTER.TXT"}, 3, "invalid Option : \"LETTER.TXT\"  (/h = help)\n"},
      {{"wexpro", "-pmy key"}, 3, "invalid Option : \"key\"  (/h = help)\n"},
      {{"wexpro", "-c", "-d"}, 4, "Too many commands !\n"},
      {{"wexpro", "-c -c"}, 4, "Too many commands !\n"},
  };
  for (const Case& c : cases) {
    const EntryRun run = RunEntry(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back();
    EXPECT_EQ(run.output, testing::kBanner + c.line) << c.arguments.back();
  }
}

TEST(WexproEntry, UsageNamesTheProgramByItsStartPath) {
  for (const std::string option : {"-h", "-?", "/H", "/?"}) {
    const EntryRun run = RunEntry({"/usr/local/bin/wexpro", "-c", option, "-q"});
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_EQ(run.output, testing::kBanner + testing::ExpectedUsage("wexpro")) << option;
  }
  const EntryRun renamed = RunEntry({"./w\xC3\xA9xpro", "-h"});  // UTF-8 é, CP437 0x82
  EXPECT_EQ(renamed.output, testing::kBanner + testing::ExpectedUsage("w\xC3\xA9xpro"));
}

TEST(WexproEntry, FillsSettingsAndDerivesStarNames) {
  const EntryRun run =
      RunEntry({"wexpro", "-o/docs/LETTER.TXT", "-y/out/*.WEX -e*.DEC", "-vless", "-xs", "-d"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.settings.OriginalName, "/docs/LETTER.TXT");
  EXPECT_EQ(run.settings.EncryptedName, "LETTER.WEX");
  EXPECT_EQ(run.settings.DecryptedName, "LETTER.DEC");
  EXPECT_EQ(run.settings.ViewerName, "less");
  EXPECT_TRUE(run.settings.EraseSource);
  EXPECT_EQ(run.settings.EraseMethod, 2);
  EXPECT_EQ(run.settings.Command, 2);
  EXPECT_EQ(run.settings.CommandCount, 1);
}

TEST(WexproEntry, ArgumentsAndPwordAreConvertedToCodePage437) {
  const EntryRun run = RunEntry({"wexpro", "-o\xC3\xA4rger.txt", "-y\xE2\x82\xAC.wex", "-p"},
                                {{"PWORD", "\"gr\xC3\xBC\xC3\x9F\""}});
  EXPECT_EQ(run.settings.OriginalName, "\x84rger.txt");
  EXPECT_EQ(run.settings.EncryptedName, "?.wex");  // the euro sign has no CP437 character
  EXPECT_EQ(run.settings.Password, "gr\x81\xE1");
}

TEST(WexproEntry, PwordServesOnlyABareP) {
  EXPECT_EQ(RunEntry({"wexpro", "-p"}).settings.Password, "");
  EXPECT_EQ(RunEntry({"wexpro", "-p"}, {{"PWORD", "env"}}).settings.Password, "env");
  EXPECT_EQ(RunEntry({"wexpro", "-pown"}, {{"PWORD", "env"}}).settings.Password, "own");
}

TEST(WexproEntry, PasswordIsWipedFromTheArgumentMemory) {
  struct Case {
    std::vector<std::string> arguments;
    std::string wantMemory;
  };
  const std::string z(1, '\0');
  const Case cases[] = {
      {{"wexpro", "-pTopSecret", "-c"}, "wexpro" + z + "-pxxxxxxxxx" + z + "-c" + z},
      {{"wexpro", "/PTopSecret"}, "wexpro" + z + "/Pxxxxxxxxx" + z},
      {{"wexpro", "-c -pTopSecret -oa"}, "wexpro" + z + "-c -pxxxxxxxxx -oa" + z},
      {{"wexpro", "-pTopSecret", "-pOther"}, "wexpro" + z + "-pxxxxxxxxx" + z + "-pxxxxx" + z},
      // wiped also when parsing ended early
      {{"wexpro", "-h", "-pTopSecret"}, "wexpro" + z + "-h" + z + "-pxxxxxxxxx" + z},
      {{"wexpro", "-pTopSecret", "bad"}, "wexpro" + z + "-pxxxxxxxxx" + z + "bad" + z},
      // other options keep their text
      {{"wexpro", "-oTopSecret", "-p"}, "wexpro" + z + "-oTopSecret" + z + "-p" + z},
  };
  for (const Case& c : cases) {
    const EntryRun run = RunEntry(c.arguments);
    EXPECT_EQ(run.argumentMemory, c.wantMemory) << c.arguments[1];
  }
  const EntryRun run = RunEntry({"wexpro", "-pTopSecret", "-c"});
  EXPECT_EQ(run.settings.Password, "TopSecret");  // parsed before it was wiped
}

}  // namespace
}  // namespace wex
