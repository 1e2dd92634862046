// wexlite87 and the full edition's runs on real files: for the same file, password and mode
// both write the same container, and each decodes the other's without a warning.
#include <gtest/gtest.h>

#include "engine/key_setup.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/os_file_system.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_counters.h"
#include "lite/os_lite_system.h"
#include "tests/lite/lite_harness.h"
#include "tests/lite/pro_run_shell.h"
#include "tests/support/temp_dir.h"

namespace wex {
namespace {

using testing::Bytes;
using testing::Pattern;
using testing::TempDir;

// The full edition's runs with their one-per-program parts.
struct FullEdition {
  JobSettings settings;
  CipherState<Extended> cipher;
  std::unique_ptr<FileBuffer> readBuffer = std::make_unique<FileBuffer>();
  std::unique_ptr<FileBuffer> writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  testing::QuietRunShell shell;
  OsFileSystem files;
  testing::NoEraser eraser;
  // The context is built from the members above, the buffers by dereferencing their pointers.
  // Members are initialised in the order of declaration, so it must stay below them.
  RunContext context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};

  // The key is set up once here, and the same cipher then serves every run a test makes with this
  // object, so encoding and decoding start from one key.
  explicit FullEdition(const std::string& password) {
    settings.Password = password;
    EXPECT_EQ(SetupKey(cipher, settings), KeySetupResult::kKeySet);
  }
};

struct Case {
  const char* password;
  std::size_t size;
  bool high;
};

class ProInterchangeTest : public ::testing::TestWithParam<Case> {
 protected:
  TempDir dir{TempDir::kEnter};
};

TEST_P(ProInterchangeTest, BothEditionsWriteOneContainerAndReadEachOthers) {
  const Case c = GetParam();
  const Bytes original = Pattern(c.size, 11);
  TempDir::Put("ORIGINAL.DAT", original);

  FullEdition pro(c.password);
  pro.settings.OriginalName = "ORIGINAL.DAT";
  pro.settings.EncryptedName = "pro.wex";
  pro.settings.HighSecurity = c.high;
  // The format is chosen explicitly, because the text edition is told to write 2.1 as well;
  // SealedBothWays leaves this setting alone and gets a sealed container.
  pro.settings.Format = ContainerFormat::kWexil21;
  EXPECT_EQ(EncodeFile(pro.context), RunOutcome::kCompleted);

  testing::LiteHarness<Extended, OsLiteSystem> lite;
  lite.session.settings.OriginalName = "ORIGINAL.DAT";
  lite.session.settings.EncryptedName = "lite.wex";
  // The n after Enter asks for the 2.1 format, and the last key chooses high security or normal
  // mode.
  lite.Type(std::string(c.password) + "\rn" + (c.high ? "y" : "n"));
  lite.runs.EncodeScreen();
  // The containers must agree byte for byte. A mismatch ends the test here, since decoding each
  // other's would then say little.
  ASSERT_EQ(TempDir::GetBytes("lite.wex"), TempDir::GetBytes("pro.wex"));
  // The decode writes to the stored name, so the original has to go first; otherwise the
  // comparison would succeed without any decoding.
  std::filesystem::remove("ORIGINAL.DAT");

  // wexlite87 reads the full edition's container: no warning, the original back.
  lite.session.settings.EncryptedName = "pro.wex";
  lite.screen = VideoBuffer{};
  lite.Type(std::string(c.password) + "\r ");
  lite.runs.DecodeScreen();
  for (int row = 19; row <= 25; ++row) EXPECT_EQ(lite.Row(row).find("Warning"), std::string::npos);
  EXPECT_EQ(TempDir::GetBytes("ORIGINAL.DAT"), original);
  std::filesystem::remove("ORIGINAL.DAT");

  // The full edition reads wexlite87's: no version or container warning, the original back.
  pro.settings.EncryptedName = "lite.wex";
  // An empty name leaves the decode to take the one stored in the container.
  pro.settings.DecryptedName = "";
  pro.shell.boxes.clear();
  EXPECT_EQ(DecodeFile(pro.context), RunOutcome::kCompleted);
  // Other boxes, such as the closing message, are allowed here; only words that belong to a
  // version or container warning fail.
  for (const std::string& box : pro.shell.boxes) {
    EXPECT_EQ(box.find("version"), std::string::npos) << box;
    EXPECT_EQ(box.find("Wexil"), std::string::npos) << box;
  }
  EXPECT_EQ(TempDir::GetBytes("ORIGINAL.DAT"), original);
}

// Sealed containers owe nothing to the arithmetic: the full edition and both text
// editions read each other's, each way.
template <class R>
void SealedBothWays(const std::string& password, std::size_t size) {
  const Bytes original = Pattern(size, 5);
  TempDir::Put("photo.jpeg", original);
  FullEdition pro(password);
  // The lowest key costs keep the key derivation short, and the text edition gets the same pair
  // below.
  pro.context.KeyCosts = {kLeastKeyCost, kLeastKeyCost};
  pro.settings.OriginalName = "photo.jpeg";
  pro.settings.EncryptedName = "pro.wex";
  ASSERT_EQ(EncodeFile(pro.context), RunOutcome::kCompleted);
  std::filesystem::remove("photo.jpeg");

  testing::LiteHarness<R, OsLiteSystem> lite;
  lite.session.keyCosts = {kLeastKeyCost, kLeastKeyCost};
  lite.session.settings.EncryptedName = "pro.wex";
  lite.Type(password + "\r ");
  lite.runs.DecodeScreen();
  // The closing line stands on row 17 for the 70000 byte file and one row lower, on row 18, for
  // the 3 byte one.
  EXPECT_EQ(lite.Row(size > 250 ? 17 : 18), testing::Blanks(15) + "Decoding finished.");
  // The restored file is also the input of the encode below, so a difference must stop the
  // function here.
  ASSERT_EQ(TempDir::GetBytes("photo.jpeg"), original);

  lite.session.settings.OriginalName = "photo.jpeg";
  lite.session.settings.EncryptedName = "lite.wex";
  // Here y answers the format question that the 2.1 test answers with n, so the container is
  // sealed.
  lite.Type(password + "\ryn");
  lite.runs.EncodeScreen();
  std::filesystem::remove("photo.jpeg");
  pro.settings.EncryptedName = "lite.wex";
  pro.settings.DecryptedName.clear();
  pro.shell.boxes.clear();
  EXPECT_EQ(DecodeFile(pro.context), RunOutcome::kCompleted);
  // The whole list is compared, so one extra box, a warning for instance, fails the test.
  EXPECT_EQ(pro.shell.boxes, std::vector<std::string>{"         Decoding finished."});
  EXPECT_EQ(TempDir::GetBytes("photo.jpeg"), original);
}

TEST(SealedInterchangeTest, WexliteAndTheFullEditionReadEachOthers) {
  TempDir dir(TempDir::kEnter);
  // Real48 gives the text edition another real type than the full edition, whose cipher is always
  // Extended, so this pair shows that sealed containers do not depend on it.
  SealedBothWays<Real48>("secret", 70000);
}

TEST(SealedInterchangeTest, Wexlite87AndTheFullEditionReadEachOthers) {
  TempDir dir(TempDir::kEnter);
  SealedBothWays<Extended>("another one", 3);
}

// The sizes cover an empty file, whose normal container is just the header, check bytes and
// checksum, and a single byte in high security mode, besides two longer files.
INSTANTIATE_TEST_SUITE_P(Modes, ProInterchangeTest,
                         ::testing::Values(Case{"secret", 0, false}, Case{"secret", 5000, false},
                                           Case{"another one", 70000, true},
                                           Case{"x", 1, true}));

}  // namespace
}  // namespace wex
