// wexpro's batch runs without a terminal, as scripts run them: exit codes, the lines on
// standard error, and what is left on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace wex::testing {
namespace {

namespace fs = std::filesystem;

// The generator is seeded with a fixed value and the standard defines its sequence, so the same
// size and seed give the same bytes on each run. Only the low eight bits of each number are kept.
std::string SomeBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(random());
  return bytes;
}

// Gives each test a fresh original and two containers made from it by the program itself, one in
// each format. A broken encode therefore stops the tests in SetUp.
class HeadlessProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the
    // set-up would go on with an unprepared folder.
    if (HasFatalFailure()) return;
    // 200000 bytes are more than three times 65536, so a sealed container holds several chunks and
    // damage can be placed behind the first one.
    original_ = SomeBytes(200000, 7);
    WriteBytes(dir_ / "a.txt", original_);
    // a.wex is a Wexil 2.1 container; sealed.wex the default, a sealed one.
    ASSERT_EQ(Run({"--legacy", "-c", "-oa.txt", "-ya.wex", "-pkey"}).exitCode, 0);
    ASSERT_EQ(Run({"-c", "-oa.txt", "-ysealed.wex", "-pkey"}).exitCode, 0);
  }

  // The call is taken by value and its arguments are overwritten, so a caller sets only the
  // environment, input or descriptor there. File names in the arguments are relative to dir_.
  ProgramRun Run(std::vector<std::string> arguments, ProgramCall call = {}) {
    call.arguments = std::move(arguments);
    return RunProgram(program_, dir_, call);
  }
  std::string Bytes(const std::string& name) const { return ReadBytes(dir_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }
  void Put(const std::string& name, const std::string& bytes) { WriteBytes(dir_ / name, bytes); }

  std::string original_;
};

TEST_F(HeadlessProgram, RunsEndWithTheirCodesLinesAndFiles) {
  std::string altered = Bytes("a.wex");
  // Flipping one bit deep in the data must leave the password check intact and surface as an
  // alteration, code 9 and not 8.
  altered[1000] = char(altered[1000] ^ 0x10);
  Put("altered.wex", altered);
  std::string otherVersion = Bytes("a.wex");
  otherVersion[0] = 0x44;  // the software real's environment byte
  Put("version.wex", otherVersion);
  std::string notContainer = Bytes("a.wex");
  notContainer[1] = 'X';
  Put("foreign.wex", notContainer);

  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errPrefix;  // standard error begins with it (all of it when errSuffix is "")
    std::string errSuffix;
    std::string output;        // the file that should hold the original afterwards, if any
    std::string absent;        // a file that must not exist afterwards, if any
    std::string keepsOld;      // a file that keeps its content "old", if any
  };
  // Without a terminal the question is still written to standard error, and the answer the run
  // gave itself follows on the same line.
  const std::string overwriteLine =
      "wexpro: You choosed a file name which is already in use : old.txt Do you want to "
      "overwrite the file ? ";
  // Questions are answered with the cautious choice and code 6 unless --force is given. Code 9 is
  // the exception: the decoded file is written and kept, as the answer "No" to deleting it says.
  const Case cases[] = {
      {{"-d", "-ya.wex", "-eb.txt", "-pkey"}, 0, "", "", "b.txt", "", ""},
      {{"--legacy", "-c", "-oa.txt", "-yc.wex", "-pkey"}, 0, "", "", "", "", ""},
      {{"-d", "-ya.wex", "-eb.txt", "-pwrong"},
       8, "wexpro: You entered a wrong password! Decoding aborted.\n", "", "", "b.txt", ""},
      {{"-d", "-yaltered.wex", "-eb.txt", "-pkey"},
       9, "wexpro: The encoded file has been altered ! Delete (not authentical) decoded file? No\n",
       "", "", "", ""},
      {{"-d", "-ya.wex", "-eold.txt", "-pkey"}, 6, overwriteLine + "No, abort\n", "", "", "",
       "old.txt"},
      {{"-d", "-ya.wex", "-eold.txt", "-pkey", "--force"},
       0, overwriteLine + "Yes, overwrite (--force)\n", "", "old.txt", "", ""},
      {{"-c", "-oa.txt", "-yold.txt", "-pkey"}, 6, overwriteLine + "No, abort\n", "", "", "",
       "old.txt"},
      {{"-d", "-yversion.wex", "-eb.txt", "-pkey"},
       6, "wexpro: Warning : File was created with a different version !! ",
       "Continue anyway (OK) or abort (cancel) ? cancel\n", "", "b.txt", ""},
      {{"-d", "-yversion.wex", "-eb.txt", "-pkey", "--force"},
       0, "wexpro: Warning : File was created with a different version !! ",
       "Continue anyway (OK) or abort (cancel) ? OK (--force)\n", "b.txt", "", ""},
      {{"-d", "-yforeign.wex", "-eb.txt", "-pkey"},
       6, "wexpro: Warning : File seems not to be a Wexil! file type ! Continue anyway (OK) or "
          "abort (cancel) ? cancel\n", "", "", "b.txt", ""},
      {{"-c", "-oa.txt", "-yc.wex"},
       5, "wexpro: missing password - program aborted.\n", "", "", "c.wex", ""},
      {{"-d", "-ya.wex", "-eb.txt", "-p"},
       5, "wexpro: missing password - program aborted.\n", "", "", "b.txt", ""},
      {{"-d", "-ymissing.wex", "-eb.txt", "-pkey"},
       6, "wexpro: Error opening file: \"missing.wex\" (No such file or directory)\n", "", "", "b.txt", ""},
      {{"-c", "-oa.txt", "-y-", "-x", "-pkey"},
       6, "wexpro: the erase options (-x, -x0, -xs) cannot be used with \"-\"\n", "", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    SCOPED_TRACE(line);
    // Leftovers would change later cases: an existing b.txt or c.wex brings up the overwrite
    // question, and the --force case replaces the content of old.txt.
    fs::remove(dir_ / "b.txt");
    fs::remove(dir_ / "c.wex");
    Put("old.txt", "old");
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.errSuffix.empty()) {
      EXPECT_EQ(run.err, c.errPrefix);
    } else {
      EXPECT_EQ(run.err.rfind(c.errPrefix, 0), 0u) << run.err;
      EXPECT_TRUE(run.err.ends_with(c.errSuffix)) << run.err;
      // The prefix and suffix leave a gap unchecked between them; the single newline proves that
      // no further line hides there.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(run.out, "") << "no banner, nothing on standard output";
    if (!c.output.empty()) {
      EXPECT_EQ(Bytes(c.output), original_);
    }
    if (!c.absent.empty()) {
      EXPECT_FALSE(Exists(c.absent));
    }
    if (!c.keepsOld.empty()) {
      EXPECT_EQ(Bytes(c.keepsOld), "old");
    }
  }
  // the altered container's output was kept
  ASSERT_EQ(Run({"-d", "-yaltered.wex", "-eb.txt", "-pkey"}).exitCode, 9);
  // Only the size is compared, because the altered byte means the content need not match the
  // original.
  EXPECT_EQ(Bytes("b.txt").size(), original_.size());
  // an encode in batch mode writes what an earlier one wrote
  ASSERT_EQ(Run({"--legacy", "-c", "-oa.txt", "-yc.wex", "-pkey"}).exitCode, 0);
  // This equality holds for the legacy format only; sealed containers of the same file differ from
  // each other.
  EXPECT_EQ(Bytes("c.wex"), Bytes("a.wex"));
}

TEST_F(HeadlessProgram, SealedRunsEndWithTheirCodesLinesAndNothingUnverified) {
  const std::string sealed = Bytes("sealed.wex");
  // Confirms that the default format really is the sealed one before bytes are changed at fixed
  // offsets, which would mean nothing in another layout.
  ASSERT_EQ(sealed[0], '\x63');
  // Each variant starts again from the intact container, so it carries exactly one changed byte.
  const auto variant = [&](const std::string& name, std::size_t at, char value) {
    std::string bytes = sealed;
    bytes[at] = value;
    Put(name, bytes);
  };
  variant("header.wex", 20, char(sealed[20] ^ 1));   // the salt
  variant("refused.wex", 35, 26);                     // 64 GiB of key memory
  // The offset comes to 65928, which lies past the first chunk. The first chunk can still be
  // opened, and the decode to standard output at the end of this test relies on that.
  variant("chunk.wex", 95 + 273 + 65553 + 7, char(sealed[95 + 273 + 65553 + 7] ^ 1));
  Put("cut.wex", sealed.substr(0, sealed.size() - 1));
  Put("appended.wex", sealed + "x");
  const std::string wrong = "wexpro: You entered a wrong password! Decoding aborted.\n";
  const std::string altered =
      "wexpro: The encoded file has been altered ! No unverified byte has been kept.\n";
  struct Case {
    std::string container;
    std::string password;
    int exitCode;
    std::string err;
  };
  // A changed salt cannot be told from a wrong password, so it ends with 8 even though the
  // password is right. Damage to a chunk, a missing last byte and an extra one all end with 9.
  // Passwords are case-sensitive: "Key" is wrong.
  const Case cases[] = {
      {"sealed.wex", "key", 0, ""},
      {"sealed.wex", "Key", 8, wrong},
      {"header.wex", "key", 8, wrong},
      {"refused.wex", "key", 6,
       "wexpro: This sealed container asks for an unknown format or a key cost out of range: "
       "it is not decoded.\n"},
      {"chunk.wex", "key", 9, altered},
      {"cut.wex", "key", 9, altered},
      {"appended.wex", "key", 9, altered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.container + " " + c.password);
    fs::remove(dir_ / "b.txt");
    const ProgramRun run = Run({"-d", "-y" + c.container, "-eb.txt", "-p" + c.password});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
    if (c.exitCode == 0) {
      EXPECT_EQ(Bytes("b.txt"), original_);
    } else {
      // Unlike the legacy format, where an altered container still leaves its output, a sealed one
      // must leave no file on any failure, even if its first chunk was good.
      EXPECT_FALSE(Exists("b.txt"));
    }
  }
  // The stored name is the original's whole name.
  fs::remove(dir_ / "a.txt");
  // Without -e the stored name decides where the output goes. The original was removed first, so
  // the file found afterwards can only come from this decode.
  ASSERT_EQ(Run({"-d", "-ysealed.wex", "-pkey"}).exitCode, 0);
  EXPECT_EQ(Bytes("a.txt"), original_);
  // The same file twice gives two containers.
  ASSERT_EQ(Run({"-c", "-oa.txt", "-yc.wex", "-pkey"}).exitCode, 0);
  EXPECT_NE(Bytes("c.wex"), sealed);
  // Different bytes but equal length: what varies between two runs does not change the size.
  EXPECT_EQ(Bytes("c.wex").size(), sealed.size());
  // To standard output only the chunks that opened go out, and 9 tells the rest.
  const ProgramRun toStdout = Run({"-d", "-ychunk.wex", "-e-", "-pkey"});
  EXPECT_EQ(toStdout.exitCode, 9);
  // A stream cannot be taken back, so the first 65536 bytes have already gone out when the second
  // chunk fails. The caller has to look at the exit code before using them.
  EXPECT_EQ(toStdout.out, original_.substr(0, 65536));
}

TEST_F(HeadlessProgram, ThePasswordFromADescriptorAFileOrPword) {
  // Only the first line is the password, without its line end, be it a newline alone or a carriage
  // return and newline. A first line that is empty counts as no password.
  Put("pw", "key\nnot this line\n");
  Put("pw-crlf", "key\r\n");
  Put("empty", "\n");
  struct Case {
    std::vector<std::string> arguments;
    ProgramCall call;
    int exitCode;
  };
  ProgramCall fd3;
  fd3.descriptor3 = dir_ / "pw";
  ProgramCall pword;
  pword.environment = {{"PWORD", "key"}};
  ProgramCall quotedPword;
  quotedPword.environment = {{"PWORD", "\"key\""}};
  ProgramCall stdinPassword;
  stdinPassword.input = dir_ / "pw";
  // The last two failures are a file that does not exist and a descriptor this test never sets up.
  // Both end with 5, as the empty first line does.
  const Case cases[] = {
      {{"--password-fd=3"}, fd3, 0},
      {{"--password-fd=0"}, stdinPassword, 0},
      {{"--password-file=pw"}, {}, 0},
      {{"--password-file=pw-crlf"}, {}, 0},
      {{"-p"}, pword, 0},
      {{"-p"}, quotedPword, 0},
      {{"--password-file=pw", "-pwrong"}, {}, 8},  // the later option holds
      {{"-pwrong", "--password-file=pw"}, {}, 0},
      {{"--password-file=empty"}, {}, 5},
      {{"--password-file=none"}, {}, 5},
      {{"--password-fd=7"}, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    fs::remove(dir_ / "b.txt");
    std::vector<std::string> arguments{"-d", "-ya.wex", "-eb.txt"};
    // The password options go last and keep their order, which decides the two cases that give
    // both a file and a -p value.
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = Run(arguments, c.call);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.exitCode == 0) {
      EXPECT_EQ(Bytes("b.txt"), original_);
    }
    if (c.exitCode == 5) {
      // The line differs from the "missing password" one, although the code is the same 5.
      EXPECT_EQ(run.err.rfind("wexpro: cannot read the password from ", 0), 0u) << run.err;
      EXPECT_FALSE(Exists("b.txt"));
    }
  }
}

TEST_F(HeadlessProgram, NamesAndPasswordsWithBlanks) {
  Put("my file.txt", original_);
  ASSERT_EQ(Run({"-c", "-omy file.txt", "-ymy box.wex", "-pmy key"}).exitCode, 0);
  // If the password had been cut at its blank when encoding, "my" would open the container; 8
  // shows that the whole "my key" was used.
  EXPECT_EQ(Run({"-d", "-ymy box.wex", "-eback.txt", "-pmy"}).exitCode, 8);
  const ProgramRun run = Run({"-d", "-ymy box.wex", "-eback file.txt", "-pmy key"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Bytes("back file.txt"), original_);
  // the stored name keeps its blank: a decode by it restores "my file.txt"
  fs::remove(dir_ / "my file.txt");
  ASSERT_EQ(Run({"-d", "-ymy box.wex", "-pmy key"}).exitCode, 0);
  EXPECT_EQ(Bytes("my file.txt"), original_);
}

TEST_F(HeadlessProgram, TheEraseOptionsWorkAsInTheWindowedBatch) {
  Put("e.txt", original_);
  ASSERT_EQ(Run({"-c", "-oe.txt", "-ye.wex", "-x0", "-pkey"}).exitCode, 0);
  EXPECT_FALSE(Exists("e.txt"));
  // The first run has erased e.txt, so this decode meets no overwrite question. When decoding, the
  // erase option applies to the container, which is the source of that run.
  ASSERT_EQ(Run({"-d", "-ye.wex", "-ee.txt", "-xs", "-pkey"}).exitCode, 0);
  EXPECT_EQ(Bytes("e.txt"), original_);
  EXPECT_FALSE(Exists("e.wex"));
}

}  // namespace
}  // namespace wex::testing
