// wexpro's batch mode on a real terminal, through tmux: an encode and a decode with the
// password on the command line, a decode with a wrong password (its box, exit code 8, no
// file written or destroyed), and the containers of wexpro and wexlite87 read and written
// alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sealed/sealed_format.h"
#include "tests/e2e/tmux_session.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every byte value, in an order that is not a simple count.
Bytes SampleOriginal(std::size_t size) {
  Bytes bytes;
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(uint8_t(i * 31 + i / 256 + 7));
  return bytes;
}

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

constexpr std::size_t kContainerOverhead = 23;

// wexpro started from a shell in dir(), so that one session runs it several times and
// every run's exit code is read from the shell.
// The text edition's encode from its menu with its default names: the password, then y or
// n to the sealed container, n to high security; it stands at its menu again afterwards.
void LiteEncodeFromTheMenu(TmuxSession& lite, const std::string& password, bool sealed) {
  ASSERT_TRUE(lite.WaitForText("Your Choice :")) << lite.lastScreen();
  lite.SendText("3");
  ASSERT_TRUE(lite.WaitForText("Password (<Return> for cancel) :")) << lite.lastScreen();
  lite.SendText(password);
  lite.SendKeys({"Enter"});
  ASSERT_TRUE(lite.WaitForText("Sealed container (y/n) ?")) << lite.lastScreen();
  lite.SendText(sealed ? "y" : "n");
  ASSERT_TRUE(lite.WaitForText("High security mode (y/n) ?")) << lite.lastScreen();
  lite.SendText("n");
  ASSERT_TRUE(lite.WaitForText("Your Choice :")) << lite.lastScreen();
}

class WexproBatchE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(Program())) << Program();
    ASSERT_TRUE(shell.StartShell());
  }
  static std::string Program() { return TmuxSession::BinPath("wexpro"); }

  // Types the command line; the shell then writes "rc-<tag>=<exit code>". (The typed line
  // holds "rc-%s", so it never matches the answer.)
  void Launch(const std::vector<std::string>& args, const std::string& tag) {
    std::string line = "'" + Program() + "'";
    for (const std::string& a : args) line += " '" + a + "'";
    line += "; printf 'rc-%s=%d\\n' " + tag + " \"$?\"";
    shell.SendLine(line);
  }
  // The exit code of the run launched with the tag; nothing after the timeout.
  std::optional<int> ExitCode(const std::string& tag) {
    const std::string marker = "rc-" + tag + "=";
    if (!shell.WaitForText(marker)) return std::nullopt;
    const std::string& screen = shell.lastScreen();
    const std::size_t at = screen.find(marker) + marker.size();
    return std::stoi(screen.substr(at, screen.find('\n', at) - at));
  }
  std::optional<int> Run(const std::vector<std::string>& args, const std::string& tag) {
    Launch(args, tag);
    return ExitCode(tag);
  }

  TmuxSession shell;
};

TEST_F(WexproBatchE2eTest, EncodesAndDecodesWithThePasswordGiven) {
  const Bytes original = SampleOriginal(4000);
  WriteFile(shell.dir() / "letter.txt", original);
  ASSERT_EQ(Run({"-psecret42", "-oletter.txt", "-yletter.wex", "-c"}, "enc"), 0)
      << shell.lastScreen();
  ASSERT_TRUE(fs::exists(shell.dir() / "letter.wex"));
  // A sealed container, the default: its size, its first byte, its key cost of 256 MiB and
  // three passes.
  const Bytes container = ReadFile(shell.dir() / "letter.wex");
  ASSERT_EQ(container.size(), SealedContainerSize(original.size()));
  EXPECT_EQ(container[0], kSealedEnvironmentByte);
  EXPECT_EQ(KeyMemoryBytes({container[35], container[36]}), 256u << 20);
  EXPECT_EQ(container[36], 3);
  EXPECT_EQ(ReadFile(shell.dir() / "letter.txt"), original) << "the original stays";

  fs::remove(shell.dir() / "letter.txt");
  // No -e: the output takes the name stored in the container.
  ASSERT_EQ(Run({"-psecret42", "-yletter.wex", "-d"}, "dec"), 0) << shell.lastScreen();
  EXPECT_EQ(ReadFile(shell.dir() / "letter.txt"), original);
  EXPECT_EQ(Entries(shell.dir()), (std::set<std::string>{"letter.txt", "letter.wex"}));
}

struct WrongPasswordCase {
  const char* name;
  const char* closeKey;
  bool outputExists;  // a file of the output's name is there before the run
  friend void PrintTo(const WrongPasswordCase& c, std::ostream* os) { *os << c.name; }
};

class WexproWrongPasswordE2eTest : public WexproBatchE2eTest,
                                   public ::testing::WithParamInterface<WrongPasswordCase> {};

TEST_P(WexproWrongPasswordE2eTest, IsToldAndEndsWithCode8WritingNothing) {
  const WrongPasswordCase c = GetParam();
  WriteFile(shell.dir() / "letter.txt", SampleOriginal(3000));
  ASSERT_EQ(Run({"-pright", "-oletter.txt", "-yletter.wex", "-c"}, "enc"), 0) << shell.lastScreen();
  const Bytes container = ReadFile(shell.dir() / "letter.wex");
  fs::remove(shell.dir() / "letter.txt");
  const Bytes kept = {'k', 'e', 'e', 'p', ' ', 'm', 'e', '\n'};
  if (c.outputExists) WriteFile(shell.dir() / "letter.txt", kept);

  Launch({"-pWRONG", "-yletter.wex", "-d"}, "bad");
  ASSERT_TRUE(shell.WaitForText("You entered a wrong password!")) << shell.lastScreen();
  EXPECT_NE(shell.Capture().find("Decoding aborted."), std::string::npos) << shell.lastScreen();
  shell.SendKeys({c.closeKey});
  EXPECT_EQ(ExitCode("bad"), 8) << shell.lastScreen();

  if (c.outputExists) {
    EXPECT_EQ(ReadFile(shell.dir() / "letter.txt"), kept);
  } else {
    EXPECT_FALSE(fs::exists(shell.dir() / "letter.txt"));
  }
  EXPECT_EQ(ReadFile(shell.dir() / "letter.wex"), container) << "the container is untouched";
  EXPECT_EQ(Entries(shell.dir()).size(), c.outputExists ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Closings, WexproWrongPasswordE2eTest,
                         ::testing::Values(WrongPasswordCase{"EnterNoOutput", "Enter", false},
                                           WrongPasswordCase{"EscNoOutput", "Escape", false},
                                           WrongPasswordCase{"EnterOutputPresent", "Enter", true},
                                           WrongPasswordCase{"EscOutputPresent", "Escape", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WexproBatchE2eTest, WritesAndReadsTheContainersOfWexlite87) {
  const std::string password = "Interchange7";
  const Bytes original = SampleOriginal(5000);
  const std::string plain = "WEXILED!.TXT";
  const std::string coded = "WEXILED!.WEX";

  // wexlite87 encodes in normal mode through its menu, with its default names.
  TmuxSession lite;
  ASSERT_TRUE(fs::exists(TmuxSession::BinPath("wexlite87")));
  WriteFile(lite.dir() / plain, original);
  ASSERT_TRUE(lite.Start(TmuxSession::BinPath("wexlite87")));
  LiteEncodeFromTheMenu(lite, password, false);
  lite.SendText("0");
  ASSERT_EQ(lite.WaitForExit(), 0) << lite.lastScreen();
  const Bytes liteContainer = ReadFile(lite.dir() / coded);
  ASSERT_EQ(liteContainer.size(), original.size() + kContainerOverhead);

  // wexpro in batch mode, with --legacy, writes the same bytes from the same file and
  // password.
  WriteFile(shell.dir() / plain, original);
  ASSERT_EQ(Run({"--legacy", "-p" + password, "-o" + plain, "-y" + coded, "-c"}, "enc"), 0)
      << shell.lastScreen();
  EXPECT_EQ(ReadFile(shell.dir() / coded), liteContainer);

  // And decodes wexlite87's container without a warning: a box would hold the run.
  fs::remove(shell.dir() / plain);
  fs::copy_file(lite.dir() / coded, shell.dir() / coded, fs::copy_options::overwrite_existing);
  ASSERT_EQ(Run({"-p" + password, "-y" + coded, "-d"}, "dec"), 0) << shell.lastScreen();
  EXPECT_EQ(ReadFile(shell.dir() / plain), original);
}

// Sealed containers between wexpro and the text editions, each way, on the real programs.
class WexproSealedInterchangeE2eTest : public WexproBatchE2eTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(WexproSealedInterchangeE2eTest, EachReadsTheOthersSealedContainers) {
  const std::string password = "Sealed together";
  const Bytes original = SampleOriginal(70000);
  TmuxSession lite;
  ASSERT_TRUE(lite.Start(TmuxSession::BinPath(GetParam())));
  // wexpro's sealed container, copied beside the text edition as its coded file.
  WriteFile(shell.dir() / "report.data", original);
  ASSERT_EQ(Run({"-p" + password, "-oreport.data", "-ycoded.wex", "-c"}, "enc"), 0)
      << shell.lastScreen();
  const std::string liteCoded = std::string(GetParam()) == "wexlite" ? "WEXIL_WO.WEX" : "WEXILED!.WEX";
  fs::copy_file(shell.dir() / "coded.wex", lite.dir() / liteCoded);

  ASSERT_TRUE(lite.WaitForText("Your Choice :")) << lite.lastScreen();
  lite.SendText("4");
  ASSERT_TRUE(lite.WaitForText("Password (<Return> for cancel) :")) << lite.lastScreen();
  lite.SendText(password);
  lite.SendKeys({"Enter"});
  ASSERT_TRUE(lite.WaitForText("Decoding finished.")) << lite.lastScreen();
  EXPECT_EQ(lite.Capture().find("Warning"), std::string::npos) << lite.lastScreen();
  EXPECT_EQ(ReadFile(lite.dir() / "report.data"), original);
  lite.SendText(" ");

  // The text edition's sealed container of its WEXILED!.TXT, decoded by wexpro.
  WriteFile(lite.dir() / "WEXILED!.TXT", original);
  LiteEncodeFromTheMenu(lite, password, true);
  lite.SendText("0");
  ASSERT_EQ(lite.WaitForExit(), 0) << lite.lastScreen();
  const Bytes liteContainer = ReadFile(lite.dir() / liteCoded);
  ASSERT_EQ(liteContainer.size(), SealedContainerSize(original.size()));
  WriteFile(shell.dir() / "theirs.wex", liteContainer);
  ASSERT_EQ(Run({"-p" + password, "-ytheirs.wex", "-eback.txt", "-d"}, "dec"), 0)
      << shell.lastScreen();
  EXPECT_EQ(ReadFile(shell.dir() / "back.txt"), original);
}

INSTANTIATE_TEST_SUITE_P(TextEditions, WexproSealedInterchangeE2eTest,
                         ::testing::Values("wexlite", "wexlite87"));

}  // namespace
}  // namespace wex::e2e
