/*
 * Feeds parameter lists to the command-line parser and checks three things it yields: the settings
 * it fills in, the status and message it returns, and the exit code that ExitCodeOf maps the
 * status to. The parser tests go through Parse, which starts from fresh settings, so nothing
 * carries over from one call to the next. The PWORD text is handed in as an argument, so the
 * outcome does not depend on the environment of the test run. Most rules are laid out as tables of
 * cases, where the order of the parameters within a case is often the very thing tested.
 */
#include "pro/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pro/exit_codes.h"

namespace wex {
namespace {

// Keeps both outputs of one parse together, because the parser returns only the result and writes
// the settings through its third argument. Settings can be inspected even when the parse was
// refused.
struct Parsed {
  JobSettings settings;
  ParseResult result;
};

// An omitted pword is passed as an empty text, which for a bare -p gives an empty password and no
// error.
Parsed Parse(std::vector<std::string> parameters, std::string pword = "") {
  Parsed p;
  p.result = ParseCommandLine(parameters, pword, p.settings);
  return p;
}

// Pins the values that hold when an option is absent. The empty DecryptedName matters: decoding a
// sealed container without -e restores the name stored in it, as the headless program tests show.
TEST(ParseCommandLine, NoParametersKeepTheStartValues) {
  const Parsed p = Parse({});
  EXPECT_EQ(p.result.Status, ParseStatus::kProceed);
  EXPECT_EQ(p.settings.OriginalName, "WEXILED!.TXT");
  EXPECT_EQ(p.settings.EncryptedName, "WEXILED!.WEX");
  EXPECT_EQ(p.settings.DecryptedName, "");
  EXPECT_EQ(p.settings.ViewerName, "QUIXVU.COM");
  EXPECT_EQ(p.settings.Password, "");
  EXPECT_FALSE(p.settings.PasswordSet);
  EXPECT_FALSE(p.settings.HighSecurity);
  EXPECT_FALSE(p.settings.EraseSource);
  EXPECT_EQ(p.settings.EraseMethod, kEraseOnly);
  EXPECT_EQ(p.settings.Command, kCommandNone);
  EXPECT_EQ(p.settings.CommandCount, 0);
  EXPECT_FALSE(p.settings.Aborted);
}

TEST(ParseCommandLine, NameOptionsTakeTheRestOfTheParameterInEitherCaseAndPrefix) {
  // The option letter may be in either case, but the value keeps its own: "/YOut.wex" gives
  // "Out.wex".
  const Parsed p = Parse({"-oLetter.txt", "/YOut.wex", "-eBack.txt", "/vless", "-OLast.txt"});
  EXPECT_EQ(p.result.Status, ParseStatus::kProceed);
  EXPECT_EQ(p.settings.OriginalName, "Last.txt");  // a later option overrides an earlier one
  EXPECT_EQ(p.settings.EncryptedName, "Out.wex");
  EXPECT_EQ(p.settings.DecryptedName, "Back.txt");
  EXPECT_EQ(p.settings.ViewerName, "less");
}

TEST(ParseCommandLine, NamesAndPasswordsLongerThan255AreRefusedNeverCut) {
  // A bare -o is accepted and replaces the start value "WEXILED!.TXT" with an empty name.
  EXPECT_EQ(Parse({"-o"}).settings.OriginalName, "");
  struct Case {
    std::vector<std::string> parameters;
    std::string pword;
    ParseStatus status;
    int exitCode;
    std::string message;
  };
  const std::string n255(255, 'n');
  const std::string n256(256, 'n');
  // The limit is inclusive: 255 characters pass and 256 are refused, with 6 for a name and 5 for a
  // password. The message repeats the prefix and letter as typed, so "/Y" stays "/Y". For
  // passwords the length is taken after the outer quotes are gone, so 257 raw characters with
  // quotes still pass as 255.
  const Case cases[] = {
      {{"-o" + n255, "-y" + n255, "-e" + n255, "-v" + n255, "-p" + n255},
       "",
       ParseStatus::kProceed,
       0,
       ""},
      {{"-o" + n256},
       "",
       ParseStatus::kNameTooLong,
       6,
       "the name given with -o is too long: 256 characters, at most 255"},
      {{"/Y" + std::string(500, 'n')},
       "",
       ParseStatus::kNameTooLong,
       6,
       "the name given with /Y is too long: 500 characters, at most 255"},
      {{"-c", "-e" + n256},
       "",
       ParseStatus::kNameTooLong,
       6,
       "the name given with -e is too long: 256 characters, at most 255"},
      {{"-v" + n256},
       "",
       ParseStatus::kNameTooLong,
       6,
       "the name given with -v is too long: 256 characters, at most 255"},
      {{"-p" + n256},
       "",
       ParseStatus::kPasswordTooLong,
       5,
       "the password given with -p is too long: 256 characters, at most 255"},
      {{"-p"},
       n256,
       ParseStatus::kPasswordTooLong,
       5,
       "the password in PWORD is too long: 256 characters, at most 255"},
      // the quotes that the -p rule removes do not count
      {{"-p\"" + n255 + "\""}, "", ParseStatus::kProceed, 0, ""},
      {{"-p"}, "\"" + n255 + "\"", ParseStatus::kProceed, 0, ""},
      // PWORD counts only for a -p without a value
      {{"-pkey"}, n256, ParseStatus::kProceed, 0, ""},
  };
  for (const Case& c : cases) {
    // Only the first three characters and the length go into the trace, since a parameter here can
    // run to 502 characters.
    SCOPED_TRACE(c.parameters[0].substr(0, 3) + " " + std::to_string(c.parameters[0].size()));
    const Parsed p = Parse(c.parameters, c.pword);
    EXPECT_EQ(p.result.Status, c.status);
    EXPECT_EQ(ExitCodeOf(p.result.Status), c.exitCode);
    EXPECT_EQ(p.result.Message, c.message);
    if (c.status == ParseStatus::kProceed) {
      for (const std::string* text : {&p.settings.OriginalName, &p.settings.EncryptedName,
                                      &p.settings.DecryptedName, &p.settings.Password})
        EXPECT_LE(text->size(), 255u);
    }
  }
  // The table checks only that accepted texts are no longer than 255, so these two lines prove
  // that a text of exactly 255 arrives whole.
  EXPECT_EQ(Parse({"-o" + n255}).settings.OriginalName, n255);
  EXPECT_EQ(Parse({"-p\"" + n255 + "\""}).settings.Password, n255);
}

// PasswordParameter is a zero-based index into the parameter list, or -1 without any -p. In "-pa",
// "-c", "-pb" the last one stands at index 2. A bare -p counts too, although its value comes from
// PWORD.
TEST(ParseCommandLine, TheLastPasswordParameterIsRecorded) {
  EXPECT_EQ(Parse({"-c"}).result.PasswordParameter, -1);
  EXPECT_EQ(Parse({"-pa", "-c", "-pb"}).result.PasswordParameter, 2);
  EXPECT_EQ(Parse({"-c", "-p"}, "env").result.PasswordParameter, 1);
}

TEST(ParseCommandLine, HighSecurityAndANamedViewer) {
  EXPECT_FALSE(Parse({"-c"}).settings.HighSecurity);
  EXPECT_TRUE(Parse({"-c", "--high-security"}).settings.HighSecurity);
  // --legacy does not cancel --high-security; both settings can be on at once.
  EXPECT_TRUE(Parse({"--high-security", "--legacy", "-c"}).settings.HighSecurity);
  EXPECT_EQ(Parse({"--high-Security"}).result.Status, ParseStatus::kUnknownOption);
  EXPECT_FALSE(Parse({}).settings.ViewerNamed);
  // ViewerNamed records that -v was given, not that the name differs: naming the default viewer or
  // giving an empty name sets it as well.
  EXPECT_TRUE(Parse({"-vQUIXVU.COM"}).settings.ViewerNamed);
  EXPECT_TRUE(Parse({"-v"}).settings.ViewerNamed);
}

TEST(ParseCommandLine, PasswordValueAndQuoteRule) {
  struct Case {
    std::string parameter;
    std::string pword;
    std::string password;
  };
  // One pair of quotes is removed, and only when the value both begins and ends with one and holds
  // at least two characters. So "a"b" in outer quotes loses just the outer pair and keeps the
  // inner mark, while a single quote mark stays as the password. A value behind -p wins over
  // PWORD, and PWORD goes through the same quote rule.
  const Case cases[] = {
      {"-psecret", "other", "secret"},
      {"/Psecret", "", "secret"},
      {"-p\"secret\"", "", "secret"},
      {"-p", "fromenv", "fromenv"},
      {"-p", "\"<my key | a/b>\"", "<my key | a/b>"},
      {"-p", "", ""},
      {"-p\"\"", "", ""},
      {"-p\"", "", "\""},
      {"-p\"abc", "", "\"abc"},
      {"-pabc\"", "", "abc\""},
      {"-p\"a\"b\"", "", "a\"b"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse({c.parameter}, c.pword);
    EXPECT_EQ(p.result.Status, ParseStatus::kProceed) << c.parameter;
    EXPECT_EQ(p.settings.Password, c.password) << c.parameter << " PWORD=" << c.pword;
    // PasswordSet stays false even when -p supplied a password, so it cannot be used to tell
    // whether the command line gave one.
    EXPECT_FALSE(p.settings.PasswordSet);
  }
}

TEST(ParseCommandLine, BlanksInsideAParameterBelongToItsValue) {
  // Parameters arrive already split, so the parser must not split or trim them again. The blank
  // behind -y becomes the first character of the name, whereas the one behind -c is ignored like
  // other text after a command letter.
  const Parsed p = Parse({"-omy file.txt", "-y my box.wex", "-pmy key", "-e\tx y", "-c "});
  EXPECT_EQ(p.result.Status, ParseStatus::kProceed);
  EXPECT_EQ(p.settings.OriginalName, "my file.txt");
  EXPECT_EQ(p.settings.EncryptedName, " my box.wex");
  EXPECT_EQ(p.settings.DecryptedName, "\tx y");
  EXPECT_EQ(p.settings.Password, "my key");
  EXPECT_EQ(p.settings.Command, kCommandEncode);
  // an empty parameter and one that begins with a blank have no prefix
  EXPECT_EQ(Parse({""}).result.Message, "invalid Option : \"\"  (/h = help)");
  // The prefix is looked for at the very first character, so a leading blank makes this an invalid
  // parameter and not a command.
  EXPECT_EQ(Parse({" -c"}).result.Message, "invalid Option : \" -c\"  (/h = help)");
}

TEST(ParseCommandLine, LongOptions) {
  struct Case {
    std::vector<std::string> parameters;
    ParseStatus status;
    bool force;
    PasswordSource source;
    int descriptor;
    std::string file;
  };
  using enum PasswordSource;
  // --help and --version end the parse at once: the unknown -q behind --version and the second -c
  // behind --help go unreported. Of the password options, the last one only switches the source.
  // Values of earlier ones stay, as with descriptor 3 after a later -pword, so a reader of these
  // options must look at the source first.
  const Case cases[] = {
      {{"--help"}, ParseStatus::kShowHelp, false, kSettings, -1, ""},
      {{"--version"}, ParseStatus::kShowVersion, false, kSettings, -1, ""},
      {{"--version", "-q"}, ParseStatus::kShowVersion, false, kSettings, -1, ""},
      {{"-c", "--help", "-c"}, ParseStatus::kShowHelp, false, kSettings, -1, ""},
      {{"--force", "-c"}, ParseStatus::kProceed, true, kSettings, -1, ""},
      {{"--password-fd=0"}, ParseStatus::kProceed, false, kDescriptor, 0, ""},
      {{"--password-fd=17"}, ParseStatus::kProceed, false, kDescriptor, 17, ""},
      {{"--password-file=my key.txt"}, ParseStatus::kProceed, false, kFile, -1, "my key.txt"},
      // the last of the password options wins
      {{"--password-fd=3", "-pword"}, ParseStatus::kProceed, false, kSettings, 3, ""},
      {{"-pword", "--password-file=k"}, ParseStatus::kProceed, false, kFile, -1, "k"},
      {{"--password-file=k", "--password-fd=4"}, ParseStatus::kProceed, false, kDescriptor, 4, "k"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.parameters);
    EXPECT_EQ(p.result.Status, c.status) << c.parameters[0];
    EXPECT_EQ(p.result.Options.Force, c.force) << c.parameters[0];
    EXPECT_EQ(p.result.Options.Password, c.source) << c.parameters[0];
    EXPECT_EQ(p.result.Options.PasswordDescriptor, c.descriptor) << c.parameters[0];
    EXPECT_EQ(p.result.Options.PasswordFile, c.file) << c.parameters[0];
  }
  // Asking for the long help counts as success with 0, while the one-letter -h ends with 1.
  EXPECT_EQ(ExitCodeOf(ParseStatus::kShowHelp), 0);
  EXPECT_EQ(ExitCodeOf(ParseStatus::kShowVersion), 0);
}

// The position of --legacy does not matter: it applies even when it follows the command. Long
// options are matched in their exact case, unlike the one-letter ones.
TEST(ParseCommandLine, NewContainersAreSealedUnlessLegacyIsGiven) {
  EXPECT_EQ(Parse({"-c"}).settings.Format, ContainerFormat::kSealed);
  EXPECT_EQ(Parse({"--legacy", "-c"}).settings.Format, ContainerFormat::kWexil21);
  EXPECT_EQ(Parse({"-c", "--legacy"}).settings.Format, ContainerFormat::kWexil21);
  EXPECT_EQ(Parse({"--Legacy"}).result.Status, ParseStatus::kUnknownOption);
}

TEST(ParseCommandLine, AnyOtherLongWordIsNotAnOption) {
  // A descriptor must be plain digits: a sign, trailing text or an empty value makes the whole
  // word unknown. The ten digits of 1234567890 are refused too, although a 32-bit int could hold
  // that number. A leading -c shows that an earlier valid command does not soften the refusal.
  for (const std::string word :
       {"--", "--x", "--helpme", "--Help", "--forced", "--password-fd", "--password-fd=",
        "--password-fd=-1", "--password-fd=3x", "--password-fd=1234567890", "--password-file=",
        "--password-file", "--pword"}) {
    const Parsed p = Parse({"-c", word});
    EXPECT_EQ(p.result.Status, ParseStatus::kUnknownOption) << word;
    EXPECT_EQ(p.result.Message, "option not recognized : \"" + word + "\"  (/h = help)");
  }
  // a one-letter option is never read as a long one, and the other way round
  EXPECT_EQ(Parse({"-help"}).result.Status, ParseStatus::kShowUsage);
  // Behind a slash the dash is taken as the option letter, and no such option exists. With "-help"
  // the letter is h, so the usage text is shown.
  EXPECT_EQ(Parse({"/-help"}).result.Status, ParseStatus::kUnknownOption);
}

TEST(ParseCommandLine, CommandsAndTheirCount) {
  struct Case {
    std::vector<std::string> parameters;
    int command;
    int64_t count;
  };
  // Only the letter selects the command; whatever follows it is dropped, so "-cfoo" is a plain
  // encode.
  const Case cases[] = {
      {{"-c"}, kCommandEncode, 1}, {{"-C"}, kCommandEncode, 1},    {{"-cfoo"}, kCommandEncode, 1},
      {{"/d"}, kCommandDecode, 1}, {{"-Dxyz"}, kCommandDecode, 1},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.parameters);
    EXPECT_EQ(p.result.Status, ParseStatus::kProceed) << c.parameters[0];
    EXPECT_EQ(p.settings.Command, c.command) << c.parameters[0];
    EXPECT_EQ(p.settings.CommandCount, c.count) << c.parameters[0];
  }
}

TEST(ParseCommandLine, EraseVariants) {
  struct Case {
    std::vector<std::string> parameters;
    int method;
  };
  // The third character picks the method and later characters are ignored, so "-x0s" fills with
  // zeros. A bare -x is no neutral repeat: after -xs it sets the method back to kEraseOnly, while
  // -xq leaves it as it was.
  const Case cases[] = {
      {{"-x"}, kEraseOnly},
      {{"-X"}, kEraseOnly},
      {{"-x0"}, kEraseZeroFill},
      {{"-X0"}, kEraseZeroFill},
      {{"-xs"}, kEraseDod},
      {{"-xS"}, kEraseDod},
      {{"/XS"}, kEraseDod},
      {{"-xq"}, kEraseOnly},
      {{"-x0", "-xq"}, kEraseZeroFill},  // an unknown third character keeps the method
      {{"-xs", "-xq"}, kEraseDod},
      {{"-xs", "-x"}, kEraseOnly},
      {{"-x0s"}, kEraseZeroFill},
      {{"-xs0"}, kEraseDod},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.parameters);
    EXPECT_EQ(p.result.Status, ParseStatus::kProceed);
    EXPECT_TRUE(p.settings.EraseSource) << c.parameters.back();
    EXPECT_EQ(p.settings.EraseMethod, c.method)
        << c.parameters.front() << " " << c.parameters.back();
  }
}

TEST(ParseCommandLine, EndsWithExitCodesAndExactLines) {
  struct Case {
    std::vector<std::string> parameters;
    ParseStatus status;
    int exitCode;
    std::string message;
  };
  // Errors are reported in the order of the parameters, so "-q" before "-h" ends with 2 and not
  // with the usage text. The command count is judged only after the last parameter, which is why
  // "-c -c -h" shows the usage.
  const Case cases[] = {
      {{"-h"}, ParseStatus::kShowUsage, 1, ""},
      {{"/H"}, ParseStatus::kShowUsage, 1, ""},
      {{"/?"}, ParseStatus::kShowUsage, 1, ""},
      {{"-help"}, ParseStatus::kShowUsage, 1, ""},
      {{"-c", "-c", "-h"}, ParseStatus::kShowUsage, 1, ""},
      {{"-h", "nonsense", "-q"}, ParseStatus::kShowUsage, 1, ""},  // nothing behind -h is read
      {{"-"}, ParseStatus::kUnknownOption, 2, "option not recognized : \"-\"  (/h = help)"},
      {{"/"}, ParseStatus::kUnknownOption, 2, "option not recognized : \"/\"  (/h = help)"},
      {{"-q"}, ParseStatus::kUnknownOption, 2, "option not recognized : \"-q\"  (/h = help)"},
      {{"/Zap"}, ParseStatus::kUnknownOption, 2, "option not recognized : \"/Zap\"  (/h = help)"},
      {{"LETTER.TXT"},
       ParseStatus::kInvalidOption,
       3,
       "invalid Option : \"LETTER.TXT\"  (/h = help)"},
      {{"-o", "LETTER.TXT"},
       ParseStatus::kInvalidOption,
       3,
       "invalid Option : \"LETTER.TXT\"  (/h = help)"},
      {{"-c", "-c"}, ParseStatus::kTooManyCommands, 4, "Too many commands !"},
      {{"-c", "-d"}, ParseStatus::kTooManyCommands, 4, "Too many commands !"},
      {{"-d", "-D", "-c"}, ParseStatus::kTooManyCommands, 4, "Too many commands !"},
      // an invalid parameter anywhere is reported before the command count is checked
      {{"-c", "-c", "x"}, ParseStatus::kInvalidOption, 3, "invalid Option : \"x\"  (/h = help)"},
      {{"-c", "-d", "-k"},
       ParseStatus::kUnknownOption,
       2,
       "option not recognized : \"-k\"  (/h = help)"},
      {{"-q", "-h"}, ParseStatus::kUnknownOption, 2, "option not recognized : \"-q\"  (/h = help)"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.parameters);
    EXPECT_EQ(p.result.Status, c.status) << c.parameters[0];
    EXPECT_EQ(ExitCodeOf(p.result.Status), c.exitCode) << c.parameters[0];
    // An empty message in the table means that the text is not compared, as in the usage cases.
    if (!c.message.empty()) {
      EXPECT_EQ(p.result.Message, c.message);
    }
  }
}

TEST(ParseCommandLine, AnOptionWithEmptyNameBeforeTheNameStillSetsIt) {
  // The parse ends as invalid at the second parameter, yet the effect of the first remains:
  // settings are written as parameters are read and are not rolled back on an error.
  const Parsed p = Parse({"-o", "LETTER.TXT"});
  EXPECT_EQ(p.settings.OriginalName, "");
}

TEST(ParseCommandLine, ManyCommandsNeverWrapToAllowed) {
  // 256 is the count at which an eight-bit counter would be back at 0 and let the run pass. The
  // count also has to run on past the second command, not stop there.
  const Parsed p = Parse(std::vector<std::string>(256, "-c"));
  EXPECT_EQ(p.result.Status, ParseStatus::kTooManyCommands);
  EXPECT_EQ(p.settings.CommandCount, 256);
}

TEST(ExitCodes, MatchTheProgramsTable) {
  EXPECT_EQ(ExitCodeOf(ParseStatus::kProceed), 0);
  // A missing password shares code 5 with a password that is too long, so a script can only tell
  // them apart by the message.
  EXPECT_EQ(kExitMissingPassword, 5);
  EXPECT_EQ(kExitNoCoprocessor, 255);
}

}  // namespace
}  // namespace wex
