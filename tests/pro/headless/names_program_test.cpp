// Names and passwords in wexpro's batch runs as scripts run them: a stored name is always a
// file, names are never cut, "*" names keep their directory, passwords are taken exactly,
// and a high security decode says what it cannot check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace wex::testing {
namespace {

namespace fs = std::filesystem;

// Fixture that puts a.txt into the fresh directory before each test. The tests pass relative names
// to the program and check the same names through dir_.
class NamesProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // An ASSERT that fails in the base's SetUp returns only from that function, so without this
    // check Put would run with a directory that may not be set up.
    if (HasFatalFailure()) return;
    Put("a.txt", original_);
  }
  // Leaves call.input at its default, so standard input is /dev/null. RunProgram keeps the two
  // output streams as "out" and "err" in dir_, so a test must not use those names for its own
  // files.
  ProgramRun Run(std::vector<std::string> arguments) {
    ProgramCall call;
    call.arguments = std::move(arguments);
    return RunProgram(program_, dir_, call);
  }
  std::string Bytes(const std::string& name) const { return ReadBytes(dir_ / name); }
  bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }
  void Put(const std::string& name, const std::string& bytes) { WriteBytes(dir_ / name, bytes); }

  const std::string original_ = std::string(5000, 'o') + "the end of the original\n";
};

TEST_F(NamesProgram, AStoredDashIsTheFileDashNeverStandardOutput) {
  Put("-", original_);
  // "-o-" would mean standard input; "./" makes it a path to the file, while the name stored is
  // still "-", as the decodes below show.
  ASSERT_EQ(Run({"-c", "-o./-", "-ydash.wex", "-pkey", "--legacy"}).exitCode, 0);
  // Removed so that only the decode can bring it back. The copy in sub is made now because the
  // next run erases dash.wex with -x.
  fs::remove(dir_ / "-");
  fs::create_directory(dir_ / "sub");
  fs::copy_file(dir_ / "dash.wex", dir_ / "sub" / "dash.wex");

  // With -x: the output is the file "-", so the container may go.
  const ProgramRun here = Run({"-d", "-ydash.wex", "-pkey", "-x"});
  EXPECT_EQ(here.exitCode, 0) << here.err;
  EXPECT_EQ(here.out, "") << "nothing went to standard output";
  EXPECT_EQ(Bytes("-"), original_);
  EXPECT_FALSE(Exists("dash.wex"));

  // Without -e the output lands beside the container, not in the directory the program runs in.
  const ProgramRun sub = Run({"-d", "-ysub/dash.wex", "-pkey"});
  EXPECT_EQ(sub.exitCode, 0) << sub.err;
  EXPECT_EQ(sub.out, "");
  EXPECT_EQ(Bytes("sub/-"), original_);
}

TEST_F(NamesProgram, NamesTooLongAreRefusedWith6AndNothingIsTouched) {
  // A 500-character path whose first 255 characters name an existing file: that file must
  // neither be encoded nor erased.
  const std::string first255(255, 'x');
  // 255 characters is also the longest single file name common Linux file systems take, so a path
  // cut at 255 would hit exactly this file.
  Put(first255, "the file of the first 255 characters");
  const std::string path500 = first255 + "/" + std::string(244, 'y');
  ASSERT_EQ(path500.size(), 500u);
  // A container in a deep directory, so that the directory and the stored name
  // "letter.txt" together are longer than 255.
  const std::string deep = std::string(200, 'd') + "/" + std::string(48, 'e') + "/";
  fs::create_directories(dir_ / deep);
  Put("letter.txt", original_);
  ASSERT_EQ(Run({"-c", "-oletter.txt", "-y" + deep + "c.wex", "-pkey", "--legacy"}).exitCode, 0);
  // deep is 200 + 1 + 48 + 1 = 250 characters; "c.wex" brings it to 255, just allowed, while
  // "letter.txt" would make 260, which the last case expects to be refused.
  ASSERT_EQ((deep + "c.wex").size(), 255u);

  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  // The first case carries -x, so a cut name would cost the 255-character file its life. In the
  // third the name as typed has only 251 characters and passes; with "*" replaced by "letter" it
  // is 245 + 1 + 10 = 256, one too many.
  const Case cases[] = {
      {{"-c", "-o" + path500, "-yout.wex", "-x", "-pkey"},
       "wexpro: the name given with -o is too long: 500 characters, at most 255\n"},
      {{"-c", "-oa.txt", "-y" + path500, "-pkey"},
       "wexpro: the name given with -y is too long: 500 characters, at most 255\n"},
      {{"-c", "-oletter.txt", "-y" + std::string(245, 'z') + "/*.wex", "-pkey"},
       "wexpro: the name derived for -y is too long: 256 characters, at most 255\n"},
      {{"-d", "-y" + deep + "c.wex", "-pkey"},
       "wexpro: Name too long (more than 255 characters) : " + deep + "letter.txt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1].substr(0, 20));
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // The exit code alone would not show a file erased or half made, so the directory is checked as
  // well.
  EXPECT_EQ(Bytes(first255), "the file of the first 255 characters");
  EXPECT_FALSE(Exists("out.wex"));
  EXPECT_FALSE(Exists(deep + "letter.txt"));
  EXPECT_TRUE(Exists(deep + "c.wex"));
}

TEST_F(NamesProgram, StarNamesKeepTheirDirectoryAndForSealedTheWholeName) {
  Put("photos-2026.tar.gz", original_);
  fs::create_directory(dir_ / "boxes");
  fs::create_directory(dir_ / "back");
  const ProgramRun encode = Run({"-c", "-ophotos-2026.tar.gz", "-yboxes/*.wex", "-pkey"});
  ASSERT_EQ(encode.exitCode, 0) << encode.err;
  // "*" stands for the name up to its last dot: "photos-2026.tar.gz" gives "photos-2026.tar", and
  // only ".gz" gives way to ".wex".
  EXPECT_TRUE(Exists("boxes/photos-2026.tar.wex"));
  EXPECT_FALSE(Exists("photos-2026.tar.wex"));
  const ProgramRun decode = Run({"-d", "-yboxes/photos-2026.tar.wex", "-eback/*.gz", "-pkey"});
  ASSERT_EQ(decode.exitCode, 0) << decode.err;
  EXPECT_EQ(Bytes("back/photos-2026.tar.gz"), original_);

  // The Wexil 2.1 container keeps the 8 + 4 rule of the name it stores.
  ASSERT_EQ(Run({"-c", "-ophotos-2026.tar.gz", "-yboxes/*.wex", "-pkey", "--legacy"}).exitCode, 0);
  // The first 8 characters of "photos-2026" are "photos-2", and that is what "*" becomes here.
  EXPECT_TRUE(Exists("boxes/photos-2.wex"));
}

TEST_F(NamesProgram, PasswordsThatCannotBeTakenExactlyEndWith5BeforeAnythingIsCreated) {
  // The length is given because the bytes hold a zero, at which a plain C string would end after
  // five. The first byte, 0x8F, is already invalid: a continuation byte with no lead byte before
  // it.
  Put("binary", std::string("\x8f\xfe\x01\xc3(\x00\xa0k\x80\x80", 10));
  Put("euro", "\xE2\x82\xAC\n");
  Put("long", std::string(256, 'k') + "\n");
  // A good container, so that the decodes below can fail only over the password.
  ASSERT_EQ(Run({"-c", "-oa.txt", "-ya.wex", "-pkey"}).exitCode, 0);
  struct Case {
    std::string option;
    std::string err;
  };
  const Case cases[] = {
      {"--password-file=binary",
       "wexpro: cannot use the password from file \"binary\": it is not valid UTF-8 text\n"},
      {"--password-file=euro",
       "wexpro: cannot use the password from file \"euro\": it holds a character that code "
       "page 437 lacks\n"},
      {"--password-file=long",
       "wexpro: cannot use the password from file \"long\": it is longer than 255 characters\n"},
      {"-p\xE2\x82\xAC",
       "wexpro: cannot use the password given with -p: it holds a character that code page "
       "437 lacks\n"},
      {"-p" + std::string(256, 'k'),
       "wexpro: the password given with -p is too long: 256 characters, at most 255\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option.substr(0, 24));
    // Each password is tried both ways. The output names are reused throughout, which works
    // because no refused run may leave one behind.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"-c", "-oa.txt", "-yb.wex"},
          std::vector<std::string>{"-d", "-ya.wex", "-eb.txt"}}) {
      std::vector<std::string> arguments = command;
      arguments.push_back(c.option);
      const ProgramRun run = Run(arguments);
      EXPECT_EQ(run.exitCode, 5);
      EXPECT_EQ(run.err, c.err);
      EXPECT_FALSE(Exists("b.wex"));
      EXPECT_FALSE(Exists("b.txt"));
    }
  }
}

TEST_F(NamesProgram, HighSecurityForABatchEncodeAndTheLimitsOfItsDecode) {
  ASSERT_EQ(Run({"-c", "-oa.txt", "-yh.wex", "-pkey", "--high-security", "--legacy"}).exitCode, 0);
  ASSERT_EQ(Run({"-c", "-oa.txt", "-yn.wex", "-pkey", "--legacy"}).exitCode, 0);
  // No check bytes and no checksum in high security mode.
  EXPECT_EQ(Bytes("h.wex").size(), original_.size() + 17);
  // 5024 bytes of original make 5047 here against 5041 in high security mode: two check bytes and
  // four of checksum.
  EXPECT_EQ(Bytes("n.wex").size(), original_.size() + 17 + 2 + 4);

  // The same text is expected for the right and the wrong password, since the program cannot tell
  // them apart.
  const std::string note =
      "wexpro: Note : high security container: the password could not be checked (nothing in "
      "the container can confirm it); if it was wrong, the decoded output is garbage.\n";
  const ProgramRun right = Run({"-d", "-yh.wex", "-eh.txt", "-pkey"});
  EXPECT_EQ(right.exitCode, 0);
  EXPECT_EQ(right.err, note);
  EXPECT_EQ(Bytes("h.txt"), original_);
  // A wrong password still ends with 0 and writes a file; only its content differs. Scripts cannot
  // rely on the exit code for these containers.
  const ProgramRun wrong = Run({"-d", "-yh.wex", "-ew.txt", "-pother"});
  EXPECT_EQ(wrong.exitCode, 0);
  EXPECT_EQ(wrong.err, note);
  EXPECT_NE(Bytes("w.txt"), original_);
  // A normal container needs no note.
  const ProgramRun normal = Run({"-d", "-yn.wex", "-en.txt", "-pkey"});
  EXPECT_EQ(normal.exitCode, 0);
  EXPECT_EQ(normal.err, "");
}

}  // namespace
}  // namespace wex::testing
