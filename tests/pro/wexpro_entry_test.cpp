/*
 * Runs WexproEntry inside the test process with every outside influence replaced: arguments,
 * environment, coprocessor detector, terminal state, console and the application itself. RunEntry
 * builds these, calls the entry once and returns an EntryRun with the exit code, both output
 * texts, the filled settings and the argument memory as it was left. The runner passed in just
 * records that it was reached and with which options, so the tests can tell a refused start from a
 * successful one. The tests cover exit codes, banner, help, headless runs, name derivation, code
 * page conversion and the handling of passwords.
 */
#include "pro/wexpro_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/pro/expected_texts.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

// The arguments laid out as the process start lays them out: one block of NUL-terminated
// strings, argv pointing into it.
class ArgumentBlock {
 public:
  // Two passes are needed: block_ may move while it grows, so pointers into it are taken once all
  // bytes are in place. {"wexpro", "-c"} fills 10 bytes, with the pointers at offsets 0 and 7.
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
    // argv ends with a null pointer, as in a real process start; argc() leaves it out of the
    // count.
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }
  // The text includes the NUL after every argument, so a test can compare the whole memory and
  // notice a changed length or a touched neighbour.
  std::string Contents() const { return std::string(block_.begin(), block_.end()); }

 private:
  // pointers_ points into this buffer. A copy of the object would still point into the buffer of
  // its source.
  std::vector<char> block_;
  std::vector<char*> pointers_;
};

// A result of 0 makes the entry stop with exit code 255; the 3 from the other detector lets it go
// on.
uint8_t NoCoprocessor() {
  return 0;
}
uint8_t Coprocessor387() {
  return 3;
}

// The initial exit code -1 is none of the values the tests expect. The options have meaning when
// started is true, because the runner fills them in.
struct EntryRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
  JobSettings settings;
  std::string argumentMemory;
  bool started = false;
  StartOptions options;
};

// The defaults describe a machine on which nothing hinders the start, so a test sets just the part
// it is about.
struct EntrySetup {
  std::map<std::string, std::string> environment;
  CoprocessorDetector detector = Coprocessor387;
  bool terminalAttached = true;
};

EntryRun RunEntry(const std::vector<std::string>& arguments, const EntrySetup& setup) {
  EntryRun run;
  ArgumentBlock block(arguments);
  ConsoleWriter output(run.output, false);
  ConsoleWriter errors(run.errors, false, "wexpro: ");
  // Looks in the map of the test instead of the real environment, so a PWORD set on the machine
  // cannot change a result. A missing name gives nullopt, which differs from a variable set to an
  // empty text.
  const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
    const auto it = setup.environment.find(name);
    if (it == setup.environment.end()) return std::nullopt;
    return it->second;
  };
  // Stands in for the application. It ignores the settings it is handed, because the entry fills
  // run.settings directly and the test reads them there. With its result 0, a started run ends
  // with exit code 0.
  const ApplicationRunner runner = [&](JobSettings&, const StartOptions& options) {
    run.started = true;
    run.options = options;
    return 0;
  };
  run.exitCode = WexproEntry(block.argc(), block.argv(), lookup, setup.detector,
                             EntryConsole{output, errors, setup.terminalAttached}, run.settings,
                             runner);
  // Read after the entry has returned, so it shows what the entry wrote over the arguments.
  run.argumentMemory = block.Contents();
  return run;
}

using Environment = std::map<std::string, std::string>;

// Shorthand for tests that need at most an environment; the coprocessor and the terminal are then
// present. A call with arguments alone lands here, since the other overload has no default for its
// setup.
EntryRun RunEntry(const std::vector<std::string>& arguments, const Environment& environment = {}) {
  EntrySetup setup;
  setup.environment = environment;
  return RunEntry(arguments, setup);
}

TEST(WexproEntry, WithoutCoprocessorStopsBeforeAnythingElse) {
  EntrySetup setup;
  setup.detector = NoCoprocessor;
  // The "-h" would normally print banner and usage. Empty output proves that the detector is asked
  // before the banner is written and before help is answered.
  const EntryRun run = RunEntry({"wexpro", "-h"}, setup);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "wexpro: Numeric co-processor required\n");
}

TEST(WexproEntry, ExitCodesAndLinesAfterTheBanner) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string line;
  };
  // Code 2 stands for an unknown option, 3 for an argument that does not begin like an option, and
  // 4 for a second command. Elements of the list are whole arguments, so "-c -c" counts as one
  // command while "-c", "-d" counts as two.
  const Case cases[] = {
      {{"wexpro"}, 0, ""},
      {{"wexpro", "-oa.txt", "-c"}, 0, ""},
      {{"wexpro", "-k"}, 2, "option not recognized : \"-k\"  (/h = help)\n"},
      {{"wexpro", "-"}, 2, "option not recognized : \"-\"  (/h = help)\n"},
      {{"wexpro", "LETTER.TXT"}, 3, "invalid Option : \"LETTER.TXT\"  (/h = help)\n"},
      {{"wexpro", "-pmy key"}, 0, ""},
      {{"wexpro", "my file"}, 3, "invalid Option : \"my file\"  (/h = help)\n"},
      {{"wexpro", "-c", "-d"}, 4, "Too many commands !\n"},
      {{"wexpro", "-c -c"}, 0, ""},  // one parameter: -c with the rest ignored
      {{"wexpro", "--nothing"}, 2, "option not recognized : \"--nothing\"  (/h = help)\n"},
  };
  for (const Case& c : cases) {
    const EntryRun run = RunEntry(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back();
    EXPECT_EQ(run.output, testing::kBanner) << c.arguments.back();
    // The error writer adds the "wexpro: " prefix itself, so it is put in front of the expected
    // line here. A row without a line expects no error output at all.
    EXPECT_EQ(run.errors, c.line.empty() ? "" : "wexpro: " + c.line) << c.arguments.back();
    EXPECT_EQ(run.started, c.exitCode == 0) << c.arguments.back();
  }
}

TEST(WexproEntry, HelpAndVersionEndWith0OnStandardOutput) {
  for (const bool terminal : {true, false}) {
    EntrySetup setup;
    setup.terminalAttached = terminal;
    // The unknown "-q" follows "--help" and brings no error, so the long help option ends the
    // parsing. The "-c" before it does not start a run either.
    const EntryRun help = RunEntry({"/usr/bin/wexpro", "-c", "--help", "-q"}, setup);
    EXPECT_EQ(help.exitCode, 0);
    // Checking the start of the text also proves that no banner comes first, unlike with "-h",
    // which prints the banner and ends with 1.
    EXPECT_TRUE(help.output.starts_with("Usage: wexpro [options]\n")) << help.output;
    EXPECT_NE(help.output.find("--password-file=FILE"), std::string::npos);
    EXPECT_EQ(help.errors, "");
    EXPECT_FALSE(help.started);

    const EntryRun version = RunEntry({"/usr/bin/wexpro", "--version", "-q"}, setup);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.starts_with("wexpro (Wexil!) " WEX_PROJECT_VERSION "\ncontainers: "))
        << version.output;
    EXPECT_EQ(version.errors, "");
    EXPECT_FALSE(version.started);
  }
}

TEST(WexproEntry, ABatchRunWithoutATerminalIsHeadlessAndGetsNoBanner) {
  struct Case {
    std::vector<std::string> arguments;
    bool terminal;
    bool headless;
  };
  // A run is headless when it has a command and either no terminal is attached or a file that the
  // command uses is exactly "-". So "-e-" counts for a decode but not for an encode, "-o-" without
  // a command changes nothing, and "./-" is an ordinary file name.
  const Case cases[] = {
      {{"wexpro", "-c"}, false, true},
      {{"wexpro", "-d", "--force"}, false, true},
      {{"wexpro", "-c"}, true, false},
      {{"wexpro"}, false, false},  // the windowed program; it finds no terminal itself
      // "-" names a standard stream: such a run works without a screen on a terminal too
      {{"wexpro", "-d", "-yx.wex", "-e-"}, true, true},
      {{"wexpro", "-d", "-y-", "-eout.txt"}, true, true},
      {{"wexpro", "-c", "-o-", "-yx.wex"}, true, true},
      {{"wexpro", "-c", "-oa.txt", "-y-"}, true, true},
      {{"wexpro", "-c", "-oa.txt", "-e-"}, true, false},  // an encode writes no decoded file
      {{"wexpro", "-o-"}, true, false},                   // no run: the window
      {{"wexpro", "-c", "-o./-"}, true, false},           // a file named "-"
  };
  for (const Case& c : cases) {
    EntrySetup setup;
    setup.terminalAttached = c.terminal;
    const EntryRun run = RunEntry(c.arguments, setup);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.options.Headless, c.headless) << c.arguments.back() << c.terminal;
    EXPECT_EQ(run.output, c.headless ? "" : testing::kBanner) << c.arguments.back();
  }
  EntrySetup noTerminal;
  noTerminal.terminalAttached = false;
  // Asking for usage prints the banner even without a terminal, while the failed batch run below
  // leaves standard output empty for whatever reads it.
  const EntryRun usage = RunEntry({"wexpro", "-c", "-h"}, noTerminal);
  EXPECT_EQ(usage.output, testing::kBanner + testing::ExpectedUsage("wexpro"));
  const EntryRun error = RunEntry({"wexpro", "-c", "-q"}, noTerminal);
  EXPECT_EQ(error.output, "");
  EXPECT_EQ(error.errors, "wexpro: option not recognized : \"-q\"  (/h = help)\n");
  EXPECT_TRUE(RunEntry({"wexpro", "-c", "--force"}).options.Force);
  EXPECT_FALSE(RunEntry({"wexpro", "-c"}).options.Force);
}

TEST(WexproEntry, UsageNamesTheProgramByItsStartPath) {
  for (const std::string option : {"-h", "-?", "/H", "/?"}) {
    // The directory is dropped from the start path, leaving "wexpro" in the usage text. The "-q"
    // at the end would give exit code 2 if parsing went on after the help option.
    const EntryRun run = RunEntry({"/usr/local/bin/wexpro", "-c", option, "-q"});
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_EQ(run.output, testing::kBanner + testing::ExpectedUsage("wexpro")) << option;
  }
  const EntryRun renamed = RunEntry({"./w\xC3\xA9xpro", "-h"});  // UTF-8 é, CP437 0x82
  EXPECT_EQ(renamed.output, testing::kBanner + testing::ExpectedUsage("w\xC3\xA9xpro"));
}

TEST(WexproEntry, FillsSettingsAndDerivesStarNames) {
  const EntryRun run =
      RunEntry({"wexpro", "-o/docs/LETTER.TXT", "-y/out/*.WEX", "-e*.DEC", "-vless", "-xs", "-d"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.settings.OriginalName, "/docs/LETTER.TXT");
  EXPECT_EQ(run.settings.EncryptedName, "/out/LETTER.WEX");
  EXPECT_EQ(run.settings.DecryptedName, "LETTER.DEC");
  EXPECT_EQ(run.settings.ViewerName, "less");
  EXPECT_TRUE(run.settings.ViewerNamed);
  EXPECT_TRUE(run.settings.EraseSource);
  EXPECT_EQ(run.settings.EraseMethod, 2);
  EXPECT_EQ(run.settings.Command, 2);
  EXPECT_EQ(run.settings.CommandCount, 1);
}

TEST(WexproEntry, ArgumentsAndPwordAreConvertedToCodePage437) {
  // The bytes C3 A4 become the single byte 84, C3 BC becomes 81 and C3 9F becomes E1. The quotes
  // around the PWORD value are removed. In a file name an unknown character turns into "?",
  // whereas a password holding one is refused.
  const EntryRun run = RunEntry({"wexpro", "-o\xC3\xA4rger.txt", "-y\xE2\x82\xAC.wex", "-p"},
                                Environment{{"PWORD", "\"gr\xC3\xBC\xC3\x9F\""}});
  EXPECT_EQ(run.settings.OriginalName, "\x84rger.txt");
  EXPECT_EQ(run.settings.EncryptedName, "?.wex");  // the euro sign has no CP437 character
  EXPECT_EQ(run.settings.Password, "gr\x81\xE1");
}

TEST(WexproEntry, StarNamesFollowTheContainerFormatAndTooLongOnesEndWith6) {
  const EntryRun sealed = RunEntry({"wexpro", "-ophotos-2026.tar.gz", "-yout/*.wex", "-c"});
  EXPECT_EQ(sealed.settings.EncryptedName, "out/photos-2026.tar.wex");
  // "--legacy" stands after "-y" and still decides the result, so the names are derived when all
  // options have been read. Deriving at "-y" would give the sealed name.
  const EntryRun legacy =
      RunEntry({"wexpro", "-ophotos-2026.tar.gz", "-yout/*.wex", "--legacy", "-c"});
  EXPECT_EQ(legacy.settings.EncryptedName, "out/photos-2.wex");

  // 245 + 1 characters of directory, 6 of "letter" and 4 of ".wex" make 256, one more than
  // allowed.
  const std::string dir = std::string(245, 'd') + "/";
  const EntryRun tooLong = RunEntry({"wexpro", "-oletter.txt", "-y" + dir + "*.wex", "-c"});
  EXPECT_EQ(tooLong.exitCode, 6);
  EXPECT_FALSE(tooLong.started);
  EXPECT_EQ(tooLong.errors,
            "wexpro: the name derived for -y is too long: 256 characters, at most 255\n");
  // A name typed in full has the same limit and exit code as a derived one, but its message says
  // "given with" instead of "derived for".
  const EntryRun longName = RunEntry({"wexpro", "-o" + std::string(500, 'n'), "-x", "-c"});
  EXPECT_EQ(longName.exitCode, 6);
  EXPECT_FALSE(longName.started);
  EXPECT_EQ(longName.errors,
            "wexpro: the name given with -o is too long: 500 characters, at most 255\n");
}

TEST(WexproEntry, PasswordsAreTakenExactlyOrRefusedWith5) {
  const testing::TempDir temp;
  const std::filesystem::path& dir = temp.path();
  // The stream is a temporary that closes at the end of its statement, so the bytes are in the
  // file before its path is returned. Binary mode keeps them unchanged.
  const auto file = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  // The explicit length 8 is needed because the text contains a NUL, which would otherwise end it.
  // The first byte, 8F, cannot begin a UTF-8 character, so the file is not valid text.
  const std::string binary = file("binary", std::string("\x8f\xfe\x01\xc3(\x00\xa0k", 8));
  const std::string euro = file("euro", "price \xE2\x82\xAC\n");
  const std::string umlauts = file("umlauts", "gr\xC3\xBC\xC3\x9F\n");
  // The closing newline is not part of the password: 255 letters and a newline are accepted, and
  // the next file is refused for its 256 letters.
  const std::string n255 = file("n255", std::string(255, 'n') + "\n");
  const std::string n256 = file("n256", std::string(256, 'n') + "\n");
  const std::string u256 = file("u256", [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += "\xC3\xA4";  // 256 characters in 512 bytes
    return s;
  }());
  const std::string notText = "it is not valid UTF-8 text";
  const std::string notCp437 = "it holds a character that code page 437 lacks";
  const std::string tooLong = "it is longer than 255 characters";
  struct Case {
    std::vector<std::string> arguments;
    Environment environment;
    std::string password;  // when it is taken
    std::string error;     // the line after "wexpro: " when it is refused
  };
  // When several passwords are given, the last one counts, and an unusable one before it does no
  // harm. PWORD is judged just when a bare "-p" asks for it, so its broken bytes do not matter
  // next to "-pgood".
  const Case cases[] = {
      {{"--password-file=" + umlauts}, {}, "gr\x81\xE1", ""},
      {{"--password-file=" + n255}, {}, std::string(255, 'n'), ""},
      {{"--password-file=" + binary},
       {},
       "",
       "cannot use the password from file \"" + binary + "\": " + notText},
      {{"--password-file=" + euro},
       {},
       "",
       "cannot use the password from file \"" + euro + "\": " + notCp437},
      {{"--password-file=" + n256},
       {},
       "",
       "cannot use the password from file \"" + n256 + "\": " + tooLong},
      {{"--password-file=" + u256},
       {},
       "",
       "cannot use the password from file \"" + u256 + "\": " + tooLong},
      {{"-p\xE2\x82\xAC"}, {}, "", "cannot use the password given with -p: " + notCp437},
      {{"-p\"a\xff\""}, {}, "", "cannot use the password given with -p: " + notText},
      {{"-p"},
       {{"PWORD", "\"\xE2\x82\xAC\""}},
       "",
       "cannot use the password in PWORD: " + notCp437},
      {{"-p"}, {{"PWORD", "\xC3"}}, "", "cannot use the password in PWORD: " + notText},
      // only the password that counts is looked at
      {{"-p\xE2\x82\xAC", "-pgood"}, {}, "good", ""},
      {{"-p\xE2\x82\xAC", "--password-file=" + umlauts}, {}, "gr\x81\xE1", ""},
      {{"-pgood"}, {{"PWORD", "\xC3"}}, "good", ""},
      {{"-p\"gr\xC3\xBC\xC3\x9F\""}, {}, "gr\x81\xE1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    // The "-c" makes a refused password stop a real command, so the test shows that exit code 5
    // comes before the runner is reached.
    std::vector<std::string> arguments{"wexpro", "-c"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const EntryRun run = RunEntry(arguments, c.environment);
    if (c.error.empty()) {
      EXPECT_EQ(run.exitCode, 0) << run.errors;
      EXPECT_TRUE(run.started);
      EXPECT_EQ(run.settings.Password, c.password);
    } else {
      EXPECT_EQ(run.exitCode, 5);
      EXPECT_FALSE(run.started) << "nothing was started, so nothing was created";
      EXPECT_EQ(run.errors, "wexpro: " + c.error + "\n");
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(WexproEntry, PwordServesOnlyABareP) {
  // Without PWORD a bare "-p" leaves the password empty; a text directly after "-p" wins over the
  // variable.
  EXPECT_EQ(RunEntry({"wexpro", "-p"}).settings.Password, "");
  EXPECT_EQ(RunEntry({"wexpro", "-p"}, Environment{{"PWORD", "env"}}).settings.Password, "env");
  EXPECT_EQ(RunEntry({"wexpro", "-pown"}, Environment{{"PWORD", "env"}}).settings.Password, "own");
}

TEST(WexproEntry, PasswordFromAFileReplacesAnEarlierOneAndAnEmptyOneEndsWith5) {
  const testing::TempDir temp;
  const std::filesystem::path& dir = temp.path();
  const std::string key = (dir / "my key").string();
  const std::string empty = (dir / "empty").string();
  std::ofstream(key) << "gr\xC3\xBC\xC3\x9F \"x\"\n";  // UTF-8, converted; quotes kept
  std::ofstream(empty) << "\n";

  const EntryRun run = RunEntry({"wexpro", "-pold", "--password-file=" + key, "-c"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.settings.Password, "gr\x81\xE1 \"x\"");
  // The order on the command line decides in both directions: here the later "-pnew" replaces the
  // password from the file.
  EXPECT_EQ(RunEntry({"wexpro", "--password-file=" + key, "-pnew"}).settings.Password, "new");

  // A file with nothing but a newline counts as empty and fails like a missing one. The two
  // reasons differ, so just the start of the message is compared.
  for (const std::string& file : {empty, (dir / "missing").string()}) {
    const EntryRun failed = RunEntry({"wexpro", "-c", "--password-file=" + file});
    EXPECT_EQ(failed.exitCode, 5) << file;
    EXPECT_FALSE(failed.started);
    EXPECT_EQ(failed.errors.rfind("wexpro: cannot read the password from file \"" + file + "\": ", 0),
              0u)
        << failed.errors;
  }
  // Expects descriptor 999 not to be open in the test process; the reason in the message is the
  // system's text for that error.
  const EntryRun badFd = RunEntry({"wexpro", "-c", "--password-fd=999"});
  EXPECT_EQ(badFd.exitCode, 5);
  EXPECT_EQ(badFd.errors,
            "wexpro: cannot read the password from descriptor 999: Bad file descriptor\n");
  std::filesystem::remove_all(dir);
}

TEST(WexproEntry, PasswordIsWipedFromTheArgumentMemory) {
  struct Case {
    std::vector<std::string> arguments;
    std::string wantMemory;
  };
  // A string object of one NUL. Adding the literal "\0" instead would add nothing, because a C
  // string ends at its first NUL.
  const std::string z(1, '\0');
  // The option letter stays and every character after it becomes "x", so the length does not
  // change: "TopSecret" gives nine, "Top Secret" ten. An argument counts by how it begins, which
  // is why the text in "-c -pTopSecret" remains.
  const Case cases[] = {
      {{"wexpro", "-pTopSecret", "-c"}, "wexpro" + z + "-pxxxxxxxxx" + z + "-c" + z},
      {{"wexpro", "/PTopSecret"}, "wexpro" + z + "/Pxxxxxxxxx" + z},
      {{"wexpro", "-pTop Secret"}, "wexpro" + z + "-pxxxxxxxxxx" + z},
      {{"wexpro", "-c -pTopSecret"}, "wexpro" + z + "-c -pTopSecret" + z},  // the -c option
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
  // The settings need their own copy of the password, taken before the wipe; otherwise they would
  // hold "xxxxxxxxx".
  const EntryRun run = RunEntry({"wexpro", "-pTopSecret", "-c"});
  EXPECT_EQ(run.settings.Password, "TopSecret");  // parsed before it was wiped
}

}  // namespace
}  // namespace wex
