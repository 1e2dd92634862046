// wexpro without a terminal, tried as a hostile user or a failing disk would try it: the
// erase's steps failing, the output's steps failing, names taken or swapped during the
// run, standard descriptors closed, standard error into a closed pipe, read-only sources,
// names that lead to devices or to standard streams, signals in the middle of a run. Each
// case ends without a byte lost (the original, or a container that decodes to it, is
// always there), with nothing plain left behind, a non-zero exit for every failure and a
// message that names the file and the reason. Failures that a real file system cannot be
// made to give come from the fault preload (tests/support/fault_shim.cpp).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/built_programs.h"
#include "tests/support/fault_injection.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace wex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a file is after the run.
enum class Is {
  // ExpectFile compares with the snapshot taken after the case's arrange step and just before the
  // run, so the name has to be a regular file by then; for another name the map lookup throws.
  kUnchanged,  // as before the run
  kGone,
  kOriginal,   // the original's bytes (a decoded file)
  kContainer,  // a container that decodes to the original
  kTheirs,     // the file another program put there (the fault preload's)
  kEmpty,
  // For a file whose bytes the case cannot foretell, such as one whose erase stopped after a pass
  // had written to it, and for a link or a directory. ExpectFile then checks presence alone.
  kThere,      // present, whatever it holds
};

// The name is relative to the working directory. An entry with kGone is checked for absence and
// left out of the expected listing.
struct Expect {
  std::string name;
  Is is;
};

// The tables fill this struct by position and leave out trailing members, so a new member belongs
// at the end with a default. A case that sets sealed has to spell out adjust and arrange first, as
// nullptr if unused.
struct Case {
  const char* what;
  std::vector<std::string> arguments;
  // Rules are joined by commas, with colons between the call, the file name, a count and the
  // result. In "write:a.txt:0:EIO" the count 0 stands for the first write to a.txt. A rule that is
  // never met fails the case where standard error is captured.
  std::string faults;             // rules for the fault preload, "" for none
  int exitCode;
  std::vector<std::string> says;  // what standard error holds (each a part of it)
  // The list has to be complete: the test compares the whole directory with it, so a file left out
  // here counts as a leftover.
  std::vector<Expect> files;      // in the working directory afterwards
  // Called last, once Run has filled in the arguments, directory and environment, so it can change
  // each of them.
  std::function<void(ProgramCall&)> adjust = nullptr;
  std::function<void()> arrange = nullptr;  // before the run, in the working directory
  // The containers are Wexil 2.1 ones, quick to make (the file handling is the same for
  // both formats), or sealed ones.
  bool sealed = false;

  // gtest finds this friend through the argument's type and prints the case's description in its
  // messages; without it the parameter would appear as a dump of raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

// ExpectFile asks for exactly this text, so it has to stay the same as what the fault preload
// writes for "appear" and "swap".
const std::string kTheirs = "another program's file\n";
// The one-character name of the erase's rename (code page 437's 255) on the disk.
const std::string kDiscardName = "\u00A0";

class FaultCase : public ::testing::TestWithParam<Case> {
 protected:
  // Leaves a.txt and its container a.wex in the working directory. A fatal failure here makes
  // gtest skip the test body.
  void SetUp() override {
    program_ = BuiltProgram("wexpro");
    ASSERT_TRUE(fs::exists(program_));
    // A subdirectory keeps the key file and the trial decodes out of the listing that the test
    // compares.
    work_ = temp_.path() / "work";
    fs::create_directory(work_);
    TempDir::Put(temp_.path() / "key", "the key\n");
    // The length matters to rules that let earlier writes pass, such as "write:a.txt:5:ENOSPC": a
    // much shorter file might be finished before the fault is met.
    original_ = std::string(200000, '\0');
    // 7i alone repeats every 256 bytes; the second term shifts the pattern by one at each multiple
    // of 9973, so the file is not one block over and over. Byte 1 is 7, byte 256 is 0 again, and
    // byte 9973 is 180 where 7i alone gives 179.
    for (std::size_t i = 0; i < original_.size(); ++i) original_[i] = char(i * 7 + i / 9973);
    TempDir::Put(work_ / "a.txt", original_);
    // Has to come before the first Run, which reads it to choose the container format.
    sealed_ = GetParam().sealed;
    ASSERT_EQ(Run({"-c", "-oa.txt", "-ya.wex"}).exitCode, 0);
  }

  // Shared by SetUp, which passes no faults, and the test body. Both get the same key and format,
  // so a case's own arguments name neither.
  ProgramRun Run(std::vector<std::string> arguments, const std::string& faults = "",
                 const std::function<void(ProgramCall&)>& adjust = nullptr) {
    ProgramCall call;
    call.arguments = std::move(arguments);
    call.arguments.push_back("--password-file=" + (temp_.path() / "key").string());
    // Added to decoding runs as well as encoding ones; a sealed case gets the program's default
    // format.
    if (!sealed_) call.arguments.push_back("--legacy");
    call.workDir = work_;
    if (!faults.empty()) call.environment = FaultEnvironment(faults);
    if (adjust) adjust(call);
    // Read after adjust, which is where a case asks for the closed pipe. With no reader there is
    // no text in which to look for the fault note.
    errorSeen_ = !call.errorToGonePipe;
    return RunProgram(program_, temp_.path(), call);
  }

  // The container decodes to the original (into a directory of its own).
  bool DecodesToTheOriginal(const fs::path& container) {
    // Outside the working directory, so that checking one expected container does not add files to
    // the listing compared at the end.
    const fs::path check = temp_.path() / "check";
    fs::create_directories(check);
    fs::copy_file(container, check / "c.wex", fs::copy_options::overwrite_existing);
    ProgramCall call;
    // No --legacy and no faults: the same call serves both formats, and the verdict comes from an
    // undisturbed run of the program.
    call.arguments = {"-d", "-yc.wex", "-eplain", "--force",
                      "--password-file=" + (temp_.path() / "key").string()};
    call.workDir = check;
    // The output is read after a zero exit code alone; a failed decode may have left no file to
    // read.
    const bool ok = RunProgram(program_, temp_.path(), call).exitCode == 0 &&
                    TempDir::Get(check / "plain") == original_;
    // Cleared for the next call, so a plain file from an earlier container cannot pass for the
    // result of a later one.
    fs::remove_all(check);
    return ok;
  }

  // A failed ASSERT in here leaves this function but not the test, so the remaining files are
  // still checked and reported.
  void ExpectFile(const Expect& e, const std::map<std::string, std::string>& before) {
    SCOPED_TRACE(e.name);
    const fs::path path = work_ / e.name;
    // Handled before the switch because the other states all need the file to exist.
    if (e.is == Is::kGone) {
      EXPECT_FALSE(TempDir::Exists(path));
      return;
    }
    ASSERT_TRUE(TempDir::Exists(path));
    switch (e.is) {
      // Compared inside EXPECT_TRUE, not with EXPECT_EQ, so that a mismatch does not print 200000
      // bytes of binary data twice.
      case Is::kUnchanged: EXPECT_TRUE(TempDir::Get(path) == before.at(e.name)); break;
      case Is::kOriginal: EXPECT_TRUE(TempDir::Get(path) == original_); break;
      case Is::kContainer: EXPECT_TRUE(DecodesToTheOriginal(path)); break;
      case Is::kTheirs: EXPECT_EQ(TempDir::Get(path), kTheirs); break;
      case Is::kEmpty: EXPECT_EQ(fs::file_size(path), 0u); break;
      default: break;
    }
  }

  TempDir temp_;
  fs::path program_;
  fs::path work_;
  std::string original_;
  bool errorSeen_ = true;  // standard error of the last run was captured
  bool sealed_ = false;
};

// The order is arrange, snapshot, run, then exit code, messages and files. The checks are
// non-fatal, so one failing case reports all that went wrong in it.
TEST_P(FaultCase, EndsWithoutALossAndSaysWhy) {
  const Case& c = GetParam();
  if (c.arrange) {
    // The arrange functions use bare names such as "a.txt". The current directory belongs to the
    // whole test process, hence the return to the previous one right after.
    const fs::path previous = fs::current_path();
    fs::current_path(work_);
    c.arrange();
    fs::current_path(previous);
  }
  // Taken after arrange, so "unchanged" covers what arrange made, such as the b.wex copy.
  // Directories and links to devices are left out; their cases ask for presence alone.
  std::map<std::string, std::string> before;
  for (const std::string& name : TempDir::Entries(work_))
    if (fs::is_regular_file(work_ / name)) before[name] = TempDir::Get(work_ / name);

  const ProgramRun run = Run(c.arguments, c.faults, c.adjust);

  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  for (const std::string& part : c.says) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
  // Without this, a rule that matches no call would go unnoticed, above all in the two fallback
  // cases that expect exit code 0.
  if (!c.faults.empty() && errorSeen_) {
    EXPECT_NE(run.err.find(kFaultNote), std::string::npos) << "the fault was never met: " << run.err;
  }
  // Nothing but the files named, and never a temporary output or the erase's own name.
  std::vector<std::string> expected;
  for (const Expect& e : c.files) {
    ExpectFile(e, before);
    if (e.is != Is::kGone) expected.push_back(e.name);
  }
  // The tables list files in any order, while the comparison below depends on it.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TempDir::Entries(work_), expected);
}

// Root may write despite these bits, so the case that expects "Permission denied" needs to run as
// an ordinary user.
void MakeReadOnly() { fs::permissions("a.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); }
// Gives the --force cases an earlier file to overwrite; its text differs from kTheirs, so the
// check can tell the two apart.
void Old(const char* name) { TempDir::Put(name, "old\n"); }
// Flips a single bit of the middle byte and keeps the size: 0x41 would become 0x61. The cases that
// use it expect exit code 9, with the output kept for the older format and removed for a sealed
// container.
void AlterContainer() {
  std::string bytes = TempDir::Get("a.wex");
  bytes[bytes.size() / 2] ^= 0x20;
  TempDir::Put("a.wex", bytes);
}

// In each case the new output must be whole, since the erase follows it. The state of the erased
// file shows how far the erase got: unchanged before the first write or the emptying, kThere once
// a pass has written, empty after the emptying. When the deletion fails the file is expected under
// its own name again, so the erase has to undo its rename.
const Case kEraseCases[] = {
    {"a pass's first write fails",
     {"-c", "-oa.txt", "-yb.wex", "-xs"},
     "write:a.txt:0:EIO",
     102,
     {"Error erasing file \"a.txt\": writing failed (Input/output error); it was not deleted."},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"a write of the second pass fails",
     {"-c", "-oa.txt", "-yb.wex", "-xs"},
     "write:a.txt:5:ENOSPC",
     102,
     {"Error erasing file \"a.txt\": writing failed (No space left on device); it was not deleted."},
     {{"a.txt", Is::kThere}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"the seek to the start fails",
     {"-c", "-oa.txt", "-yb.wex", "-x0"},
     "lseek:a.txt:0:EIO",
     102,
     {"Error erasing file \"a.txt\": moving to its start failed (Input/output error)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"the flush of a pass fails",
     {"-c", "-oa.txt", "-yb.wex", "-x0"},
     "fsync:a.txt:0:EIO",
     102,
     {"Error erasing file \"a.txt\": flushing failed (Input/output error)"},
     {{"a.txt", Is::kThere}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"emptying fails",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "ftruncate:a.txt:0:EIO",
     102,
     {"Error erasing file \"a.txt\": emptying failed (Input/output error)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"the rename fails",
     {"-c", "-oa.txt", "-yb.wex", "-x0"},
     "rename:a.txt:0:EIO",
     102,
     {"Error erasing file \"a.txt\": renaming failed (Input/output error)"},
     {{"a.txt", Is::kEmpty}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"the deletion fails",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "unlink:" + kDiscardName + ":0:EACCES",
     102,
     {"Error erasing file \"a.txt\": deleting failed (Permission denied); it was not deleted."},
     {{"a.txt", Is::kEmpty}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"the container's erase fails after a decode",
     {"-d", "-ya.wex", "-eout.txt", "-xs"},
     "write:a.wex:0:EIO",
     102,
     {"Error erasing file \"a.wex\": writing failed (Input/output error)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"out.txt", Is::kOriginal}}},
    {"a sealed container's erase fails after a decode",
     {"-d", "-ya.wex", "-eout.txt", "-x0"},
     "fsync:a.wex:0:EIO",
     102,
     {"Error erasing file \"a.wex\": flushing failed (Input/output error)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kThere}, {"out.txt", Is::kOriginal}},
     nullptr,
     nullptr,
     true},
    {"an original's erase fails after a sealed encode",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "ftruncate:a.txt:0:EIO",
     102,
     {"Error erasing file \"a.txt\": emptying failed (Input/output error)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}},
     nullptr,
     nullptr,
     true},
    {"a read-only original is encoded but not erased",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "",
     6,
     {"The original file cannot be written: Permission denied. It was not erased."},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}},
     nullptr,
     MakeReadOnly},
};

// An unnamed temporary file appears as "#" and a number, which "#*" matches; failing tmpfile with
// EOPNOTSUPP forces the route through a ".wexil-*" name. Failures before the output takes its name
// leave no b.wex, and one after it leaves a whole container. Where -x is given, the source may be
// erased only once the output is safely in place, so it stays in each failing case.
const Case kOutputCases[] = {
    {"a write of the output fails",
     {"-c", "-oa.txt", "-yb.wex"},
     "write:#*:2:ENOSPC",
     101,
     {"Error writing file \"b.wex\": No space left on device"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}}},
    {"the output's flush fails before an erase",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "fsync:#*:0:EIO",
     102,
     {"Error flushing file \"b.wex\": Input/output error"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}}},
    {"closing a named output fails",
     {"-c", "-oa.txt", "-yb.wex"},
     "tmpfile:::EOPNOTSUPP,close:.wexil-*:0:EIO",
     102,
     {"Error closing file \"b.wex\": Input/output error"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}}},
    {"the directory's flush fails after the rename",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "fsync:work:0:EIO",
     102,
     {"Error flushing the directory of file \"b.wex\" after it took its name: Input/output error"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
    {"another file takes the name during the run",
     {"-c", "-oa.txt", "-yb.wex", "-x"},
     "link:b.wex:0:appear",
     6,
     {"File exists: \"b.wex\" It appeared or changed during the run: it was left as it is"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kTheirs}}},
    {"another file takes the name of a named output",
     {"-d", "-ya.wex", "-eout.txt", "-x"},
     "tmpfile:::EOPNOTSUPP,noreplace:out.txt:0:appear",
     6,
     {"File exists: \"out.txt\""},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"out.txt", Is::kTheirs}}},
    {"the confirmed file is swapped for another during the run",
     {"-c", "-oa.txt", "-yb.wex", "--force", "-x"},
     "exchange:b.wex:0:swap",
     6,
     {"Yes, overwrite (--force)", "File exists: \"b.wex\""},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kTheirs}},
     nullptr,
     [] { Old("b.wex"); }},
    {"the confirmed file of a named output is swapped",
     {"-c", "-oa.txt", "-yb.wex", "--force"},
     "tmpfile:::EOPNOTSUPP,exchange:b.wex:0:swap",
     6,
     {"File exists: \"b.wex\""},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kTheirs}},
     nullptr,
     [] { Old("b.wex"); }},
    {"a confirmed overwrite where names cannot be exchanged",
     {"-c", "-oa.txt", "-yb.wex", "--force", "-x"},
     "exchange:b.wex:0:EINVAL",
     0,
     {"Yes, overwrite (--force)"},
     {{"a.txt", Is::kGone}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}},
     nullptr,
     [] { Old("b.wex"); }},
    {"a named output where renames cannot refuse to replace",
     {"-c", "-oa.txt", "-yb.wex"},
     "tmpfile:::EOPNOTSUPP,noreplace:b.wex:0:EINVAL",
     0,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}}},
};

// A newly opened file takes the lowest free descriptor, so with 0, 1 or 2 closed a message or the
// output could land in a user's file; the first cases catch that. With standard error's reader
// gone, SIGPIPE could end the program before it cleans up, hence the exact codes 9 and 101. The
// link cases pass --force to show that it does not lift the refusal.
const Case kNameCases[] = {
    {"stdout closed: the container goes nowhere, the original stays",
     {"-c", "-oa.txt", "-y-"},
     "",
     0,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}},
     [](ProgramCall& call) { call.closed = {1}; }},
    {"stdout closed: the plain text goes nowhere, the container stays",
     {"-d", "-ya.wex", "-e-"},
     "",
     0,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}},
     [](ProgramCall& call) { call.closed = {1}; }},
    {"stderr closed: the message goes nowhere, the original stays",
     {"-c", "-oa.txt", "-ya.wex"},
     "",
     6,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}},
     [](ProgramCall& call) { call.closed = {2}; }},
    {"stdin closed: the files open on numbers of their own",
     {"-c", "-oa.txt", "-yb.wex"},
     "",
     0,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}},
     [](ProgramCall& call) { call.closed = {0}; }},
    {"stderr into a closed pipe: an altered container's output is still kept",
     {"-d", "-ya.wex", "-eout.txt"},
     "",
     9,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"out.txt", Is::kThere}},
     [](ProgramCall& call) { call.errorToGonePipe = true; },
     AlterContainer},
    {"stderr into a closed pipe: an altered sealed container's output is removed",
     {"-d", "-ya.wex", "-eout.txt"},
     "",
     9,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}},
     [](ProgramCall& call) { call.errorToGonePipe = true; },
     AlterContainer,
     true},
    {"stderr into a closed pipe: a failing write still cleans up",
     {"-c", "-oa.txt", "-yb.wex"},
     "tmpfile:::EOPNOTSUPP,write:.wexil-*:1:EIO",
     101,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}},
     [](ProgramCall& call) { call.errorToGonePipe = true; }},
    {"a read-only original is encoded",
     {"-c", "-oa.txt", "-yb.wex"},
     "",
     0,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kContainer}},
     nullptr,
     MakeReadOnly},
    {"a container only its owner may read is decoded under umask 0222",
     {"-d", "-yb.wex", "-eout.txt"},
     "",
     0,
     {},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"b.wex", Is::kUnchanged},
      {"out.txt", Is::kOriginal}},
     [](ProgramCall& call) { call.umask = 0222; },
     [] {
       fs::copy_file("a.wex", "b.wex");
       // Under umask 0222 new files lose their write bits, 0666 becoming 0444 for example. A
       // descriptor already open for writing still works, but opening the output again by name
       // would fail for an ordinary user.
       fs::permissions("b.wex", fs::perms::owner_read);
     }},
    {"a link to the standard output is refused",
     {"-c", "-oa.txt", "-yto-stdout", "--force"},
     "",
     6,
     {"Error opening file: \"to-stdout\" (not a regular file; use - for a standard stream)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"to-stdout", Is::kThere}},
     nullptr,
     [] { fs::create_symlink("/proc/self/fd/1", "to-stdout"); }},
    {"a link to a device is refused",
     {"-d", "-ya.wex", "-eto-null", "--force"},
     "",
     6,
     {"Error opening file: \"to-null\" (not a regular file; use - for a standard stream)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"to-null", Is::kThere}},
     nullptr,
     [] { fs::create_symlink("/dev/null", "to-null"); }},
    {"a missing original is named with the reason",
     {"-c", "-omissing.txt", "-yb.wex"},
     "",
     6,
     {"Error opening file: \"missing.txt\" (No such file or directory)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}}},
    {"a directory as the original is named with the reason",
     {"-c", "-osub", "-yb.wex"},
     "",
     6,
     {"Error opening file: \"sub\" (Is a directory)"},
     {{"a.txt", Is::kUnchanged}, {"a.wex", Is::kUnchanged}, {"sub", Is::kThere}},
     nullptr,
     [] { fs::create_directory("sub"); }},
};

// gtest allows letters, digits and underscores in these names and wants them distinct within a
// suite, so two descriptions must not differ in punctuation alone. "a pass's first write fails"
// becomes "a_pass_s_first_write_fails".
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Erase, FaultCase, ::testing::ValuesIn(kEraseCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Output, FaultCase, ::testing::ValuesIn(kOutputCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Names, FaultCase, ::testing::ValuesIn(kNameCases), CaseName);

// A signal in the middle of a run (the program waits for more of its standard input): the
// output is gone with it, its directory holds what it held before, also when it was
// renamed meanwhile. An unnamed output leaves nothing even after SIGKILL.
struct Interruption {
  const char* what;
  int signal;
  bool named;            // the output waits under a temporary name
  bool moveDirectory;    // the working directory is renamed before the signal
  friend void PrintTo(const Interruption& i, std::ostream* os) { *os << i.what; }
};

// Holds no state: the test body makes its own directory, as it needs a run that is still going and
// not the finished container that FaultCase prepares.
class InterruptedRun : public ::testing::TestWithParam<Interruption> {};

// True once the program has an output open (an unnamed or a temporary file).
bool HasOutputOpen(pid_t pid) {
  // With an error code, a process that has ended or a descriptor closed between listing and
  // reading gives no entries or an empty target here, not an exception.
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    // Linux adds "(deleted)" to the target of a file that has no name, which covers the unnamed
    // output; the second pattern covers the named one.
    if (target.find("(deleted)") != std::string::npos ||
        target.find(".wexil-") != std::string::npos)
      return true;
  }
  return false;
}

TEST_P(InterruptedRun, LeavesNothingOfTheOutput) {
  const Interruption& c = GetParam();
  TempDir temp;
  const fs::path work = temp.path() / "work";
  fs::create_directory(work);
  // The run is allowed to replace this file, so finding the old text afterwards shows that the
  // output had not taken the name.
  TempDir::Put(work / "a.wex", "old container\n");
  TempDir::Put(temp.path() / "key", "the key\n");
  ProgramCall call;
  call.arguments = {"-c", "-o-", "-ya.wex", "--force",
                    "--password-file=" + (temp.path() / "key").string()};
  call.workDir = work;
  // The pipe stays open after the input below is written, so the program sees no end of input and
  // cannot finish before the signal.
  call.inputFromPipe = true;
  if (c.named) call.environment = FaultEnvironment("tmpfile:::EOPNOTSUPP");
  const auto running = StartProgramRun(BuiltProgram("wexpro"), temp.path(), call);
  ASSERT_TRUE(running);
  // A Linux pipe holds 65536 bytes by default, so for all 100000 to go in the program must have
  // read at least 34464 of them.
  running->WriteInput(std::string(100000, 'p'));
  bool open = false;
  // Polls up to 500 times with 10 ms between, about five seconds. A signal sent before the output
  // exists would prove nothing about its removal.
  for (int i = 0; i < 500 && !(open = HasOutputOpen(running->pid())); ++i)
    std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(open) << "the run never started its output";
  // Confirms that the run took the intended route: one temporary name in the directory, or none
  // for an unnamed output.
  EXPECT_EQ(TempDir::TemporaryOutputs(work).size(), c.named ? 1u : 0u);
  fs::path directory = work;
  // After this rename the old path leads nowhere, so a cleanup that goes by the full path would
  // miss the temporary file.
  if (c.moveDirectory) {
    directory = temp.path() / "moved";
    fs::rename(work, directory);
  }
  running->Signal(c.signal);
  const ProgramRun run = running->Wait();
  // The shell's convention: SIGTERM gives 128 + 15 = 143. SIGKILL cannot be handled by the
  // program, so its 137 has to come from how the run helper reports a death by signal.
  EXPECT_EQ(run.exitCode, 128 + c.signal) << run.err;
  EXPECT_EQ(TempDir::Entries(directory), std::vector<std::string>{"a.wex"});
  EXPECT_EQ(TempDir::Get(directory / "a.wex"), "old container\n");
}

// SIGKILL is paired with an unnamed output alone: the program gets no chance to remove a named
// one, while the kernel frees a file without a name when its last descriptor closes.
const Interruption kInterruptions[] = {
    {"SIGTERM, unnamed", SIGTERM, false, false},
    {"SIGKILL, unnamed", SIGKILL, false, false},
    {"SIGINT, unnamed, directory moved", SIGINT, false, true},
    {"SIGTERM, named", SIGTERM, true, false},
    {"SIGHUP, named, directory moved", SIGHUP, true, true},
    {"SIGUSR1, named", SIGUSR1, true, false},
    {"SIGALRM, named, directory moved", SIGALRM, true, true},
};

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRun, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) {
                           std::string name;
                           // The same replacement as in CaseName, for the other parameter type:
                           // "SIGTERM, unnamed" becomes "SIGTERM__unnamed".
                           for (const char* p = info.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
}  // namespace wex::testing
