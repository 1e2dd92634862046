// The runs and the viewer on real files in a fresh temporary directory, through the
// system's own services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lite/os_lite_system.h"
#include "lite/run_report.h"
#include "lite/view_screen.h"
#include "tests/lite/lite_harness.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using testing::Blanks;
using testing::Bytes;
using testing::BytesOf;
using testing::Pattern;
using testing::TempDir;

template <class R>
class OsRunTest : public ::testing::Test {
 protected:
  // The directory is declared before the harness, so it is entered first and left only after the
  // harness is gone.
  TempDir dir{TempDir::kEnter};
  testing::LiteHarness<R, OsLiteSystem> h;
  JobSettings& settings() { return h.session.settings; }
  // The keys are the password and Enter, n for the older container format, then y or n for high
  // security. Nothing follows by default; the tests that expect a refusal pass a space in `after`
  // for the report.
  void Encode(std::string_view password, char mode, std::string_view after = "") {
    h.crt.SetTextAttr(0x17);
    h.Type(std::string(password) + "\rn" + mode + std::string(after));  // a Wexil 2.1 container
    h.runs.EncodeScreen();
  }
  // Unlike Encode, this types a space at the end by default, after the password and Enter.
  void Decode(std::string_view password, std::string_view after = " ") {
    h.crt.SetTextAttr(0x17);
    h.Type(std::string(password) + "\r" + std::string(after));
    h.runs.DecodeScreen();
  }
  void ExpectReport(std::string_view text) { EXPECT_EQ(h.Row(20), Blanks(25) + std::string(text)); }
};
TYPED_TEST_SUITE(OsRunTest, testing::LiteRealTypes);

TYPED_TEST(OsRunTest, EncodesAndDecodesRealFilesInBothModes) {
  fs::create_directories("docs");
  fs::create_directories("box");
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high ? "high security" : "normal");
    // The seeds differ between the passes, so a container or decoded file left by the first cannot
    // pass for the second's.
    const Bytes original = Pattern(200000, high ? 2 : 3);
    TempDir::Put("docs/REPORT.DAT", original);
    this->settings().OriginalName = "docs/REPORT.DAT";
    this->settings().EncryptedName = "box/REPORT.WEX";
    this->Encode("real files", high ? 'y' : 'n');
    const Bytes container = TempDir::GetBytes("box/REPORT.WEX");
    // High security adds only the 17 byte plain header, giving 200017 bytes. Normal mode also has
    // 2 check bytes and a 4 byte checksum, giving 200023.
    ASSERT_EQ(container.size(), original.size() + (high ? 17 : 23));
    EXPECT_EQ(container[0], kLiteEdition<TypeParam>.EnvironmentByte);
    EXPECT_EQ(TempDir::GetBytes("docs/REPORT.DAT"), original) << "the original was changed";

    this->Decode("real files");
    // The decoded name joins the container's directory with the stored file name: box/ and
    // REPORT.DAT, without the docs/ the original came from.
    EXPECT_EQ(this->settings().DecryptedName, "box/REPORT.DAT");
    EXPECT_EQ(TempDir::GetBytes("box/REPORT.DAT"), original);
    EXPECT_EQ(TempDir::GetBytes("box/REPORT.WEX"), container) << "the container was changed";
    EXPECT_EQ(this->h.Row(17), Blanks(15) + "Decoding finished.");
  }
}

TYPED_TEST(OsRunTest, AbsolutePathsWork) {
  const fs::path original = this->dir.path() / "abs.txt";
  TempDir::Put(original, BytesOf("absolute"));
  this->settings().OriginalName = original.string();
  this->settings().EncryptedName = (this->dir.path() / "abs.wex").string();
  this->Encode("pw", 'n');
  // With the original gone, the file compared below can only come from the decode. The container
  // lies in the same directory, so the decoded name is the original's full path again.
  fs::remove(original);
  this->Decode("pw");
  EXPECT_EQ(this->settings().DecryptedName, original.string());
  EXPECT_EQ(TempDir::GetBytes(original), BytesOf("absolute"));
}

TYPED_TEST(OsRunTest, ALinkToTheOriginalIsRefusedAsTheContainer) {
  const Bytes original = Pattern(5000);
  TempDir::Put("orig.txt", original);
  fs::create_symlink("orig.txt", "link.wex");
  fs::create_hard_link("orig.txt", "hard.wex");
  // Four ways to reach one file: the same name, another spelling of it, a symbolic link and a hard
  // link. Comparing the names as text would catch only the first.
  for (const char* coded : {"orig.txt", "./orig.txt", "link.wex", "hard.wex"}) {
    SCOPED_TRACE(coded);
    this->settings().OriginalName = "orig.txt";
    this->settings().EncryptedName = coded;
    // A blank screen keeps the report of the previous turn from satisfying the check of row 20.
    this->h.screen = VideoBuffer{};
    this->Encode("pw", 'n', " ");
    this->ExpectReport(kEncodeSameFile);
    EXPECT_EQ(TempDir::GetBytes("orig.txt"), original);
  }
}

TYPED_TEST(OsRunTest, AContainerNamedLikeItsStoredNameIsNotEmptiedByItsDecode) {
  TempDir::Put("LETTER.TXT", Pattern(3000));
  this->settings().OriginalName = "LETTER.TXT";
  this->settings().EncryptedName = "box.wex";
  this->Encode("pw", 'n');
  // The rename puts the container in the original's place. Its stored name is LETTER.TXT too, so
  // the decode's output would be the very file it reads.
  fs::rename("box.wex", "LETTER.TXT");
  const Bytes container = TempDir::GetBytes("LETTER.TXT");
  this->settings().EncryptedName = "LETTER.TXT";
  this->Decode("pw");
  this->ExpectReport(kDecodeSameFile);
  EXPECT_EQ(TempDir::GetBytes("LETTER.TXT"), container);
}

TYPED_TEST(OsRunTest, FilesThatCannotBeOpenedAreReported) {
  this->settings().OriginalName = "missing.txt";
  this->settings().EncryptedName = "never.wex";
  this->Encode("pw", 'n', " ");
  this->ExpectReport(kEncodeOpenError);
  // A failed open of the original must not leave an empty container behind.
  EXPECT_FALSE(fs::exists("never.wex"));

  // This container exists but has no bytes to hold a header, and it is reported with the same
  // message as one that cannot be opened. The empty name below ends the same way.
  TempDir::Put("empty.wex", "");
  this->settings().EncryptedName = "empty.wex";
  this->h.screen = VideoBuffer{};
  this->Decode("pw");
  this->ExpectReport(kInputOpenError);

  this->settings().EncryptedName = "";
  this->h.screen = VideoBuffer{};
  this->Decode("pw");
  this->ExpectReport(kInputOpenError);
}

// A viewer that writes its arguments, one per line, into viewed.txt, as `path`.
void MakeViewer(const fs::path& path) {
  std::ofstream script(path);
  // The quoted "$@" keeps each argument whole, so a name with a space takes one line in viewed.txt
  // and a split name would take two.
  script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > viewed.txt\n";
  // Closing writes out the script before it can be started; a file still open for writing may be
  // refused for execution.
  script.close();
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// The edition's viewer QUIXVU.COM in bin/, which PATH holds while the object lives.
struct ViewerOnPath {
  // The entry for bin/ is absolute and stands first, so its QUIXVU.COM is found ahead of the
  // system directories.
  ViewerOnPath() : path("PATH", (fs::current_path() / "bin").string() + ":/usr/bin:/bin") {
    fs::create_directory("bin");
    MakeViewer("bin/QUIXVU.COM");
  }
  testing::ScopedEnv path;
};

std::string Viewed() {
  const Bytes b = TempDir::GetBytes("viewed.txt");
  return std::string(b.begin(), b.end());
}

TYPED_TEST(OsRunTest, TheViewerGetsTheNameUnchangedAsItsSingleArgument) {
  const ViewerOnPath viewer;
  TempDir::Put("My File.TXT", BytesOf("x"));
  fs::create_directory("adir");
  struct Case {
    const char* entry;
    const char* argument;
  };
  // Each entry would show a different slip: a split at the space would give two lines, and an
  // expanded *.TXT would give My File.TXT. The directory's name is passed on like any other.
  for (const Case c : {Case{"My File.TXT", "My File.TXT\n"}, Case{"*.TXT", "*.TXT\n"},
                       Case{"adir", "adir\n"}}) {
    SCOPED_TRACE(c.entry);
    // Without this, a viewer that did not start would leave the previous turn's output to be
    // compared.
    fs::remove("viewed.txt");
    this->h.Type(std::string(c.entry) + "\r");
    ViewScreen(this->h.session);
    EXPECT_EQ(Viewed(), c.argument);
  }
}

TYPED_TEST(OsRunTest, WithoutAnyViewerNothingIsStartedAndTheEditionsViewerIsNamed) {
  TempDir::Put("a.txt", BytesOf("x"));
  // Both ways to a viewer are closed: PAGER names a program that does not exist, and PATH holds no
  // directory to find QUIXVU.COM in.
  const testing::ScopedEnv pager("PAGER", "nopager123");
  const testing::ScopedEnv path("PATH", "/nonexistent");
  this->h.Key(' ');
  ViewScreen(this->h.session);
  EXPECT_EQ(this->h.Row(12), Blanks(14) + " File viewer program not found : - QUIXVU.COM");
  // No suspend means the terminal was never given up to another program.
  EXPECT_EQ(this->h.backend.suspends(), 0);
}

TYPED_TEST(OsRunTest, APlantedQuixvuIsNeverRunThePagerIs) {
  TempDir::Put("a.txt", BytesOf("x"));
  MakeViewer("QUIXVU.COM");  // planted in the current directory
  // The stream is a temporary, closed at the end of the statement, so the script is complete
  // before it is moved into bin/.
  std::ofstream("pager.sh") << "#!/bin/sh\nprintf 'pager %s\\n' \"$@\" > paged.txt\n";
  fs::create_directory("bin");
  fs::rename("pager.sh", "bin/pager");
  fs::permissions("bin/pager", fs::perms::owner_all);
  // An empty PATH entry would be the current directory: it is never searched.
  const testing::ScopedEnv path("PATH",
                                ":" + (fs::current_path() / "bin").string() + ":/usr/bin:/bin:");
  // The pager is given by its bare name, so it has to be found through PATH, in the same search
  // that must pass over the current directory.
  const testing::ScopedEnv pager("PAGER", "pager");
  this->h.Type("a.txt\r");
  ViewScreen(this->h.session);
  EXPECT_FALSE(fs::exists("viewed.txt")) << "the planted QUIXVU.COM ran";
  const Bytes paged = TempDir::GetBytes("paged.txt");
  // The word pager comes from the script itself and a.txt from its argument, so this shows both
  // which program ran and what it was given.
  EXPECT_EQ(std::string(paged.begin(), paged.end()), "pager a.txt\n");
}

}  // namespace
}  // namespace wex
