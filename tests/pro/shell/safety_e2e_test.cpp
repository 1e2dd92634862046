// Nothing lost, nothing exposed, on a real terminal through tmux: an aborted or signalled run
// leaves no half-written file and the old file intact, ESC and a key pressed soon after still
// abort, Ctrl+C aborts, a symbolic link under the stored name keeps its target, the wrong
// password of the text edition keeps an existing file, SIGQUIT and SIGTSTP hand the terminal
// back, and a terminal that is too small can still be left.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/fault_injection.h"
#include "tests/support/temp_dir.h"

namespace wex::e2e {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Long enough that a run is still going when the test acts on it.
constexpr std::size_t kLargeSize = 64u << 20;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteLargeFile(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  std::vector<char> block(1 << 20);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = char(i * 31 + i / 251);
  for (std::size_t n = 0; n < kLargeSize; n += block.size()) out.write(block.data(), long(block.size()));
}

// Names of the directory's entries that are runs' temporary outputs.
std::vector<std::string> Temporaries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(".wexil-", 0) == 0) found.push_back(e.path().string());
  return found;
}

std::vector<int> ChildrenOf(int pid) {
  std::vector<int> children;
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  for (int child = 0; in >> child;) children.push_back(child);
  return children;
}

std::string CommandOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::string first;
  std::getline(in, first, '\0');
  return first;
}

// The pid of the process below `root` that runs `program` (a path ending in its name), once
// there is one.
pid_t ProcessBelow(int root, const std::string& program) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::vector<int> todo = {root};
    while (!todo.empty()) {
      const int pid = todo.back();
      todo.pop_back();
      const std::string command = CommandOf(pid);
      if (command.size() >= program.size() &&
          command.compare(command.size() - program.size(), program.size(), program) == 0)
        return pid_t(pid);
      for (const int child : ChildrenOf(pid)) todo.push_back(child);
    }
    std::this_thread::sleep_for(20ms);
  }
  return 0;
}

// Waits until a tmux format of the pane reads `expected`.
bool WaitForFormat(TmuxSession& tmux, const std::string& format, const std::string& expected) {
  for (int i = 0; i < 250; ++i) {
    if (tmux.Format(format) == expected) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Waits until the process is gone (ended and reaped by the shell).
bool WaitForProcessEnd(pid_t pid) {
  for (int i = 0; i < 500; ++i) {
    if (::kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

constexpr const char* kTerminalState = "#{alternate_on} #{mouse_any_flag} #{cursor_flag}";

// wexpro and wexlite87 started from a shell in dir(), so that the shell shows each exit code
// and the state the terminal is left in.
class SafetyE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(TmuxSession::BinPath("wexpro")));
    ASSERT_TRUE(shell.StartShell());
    shell.SendLine("stty -g > tty-before.txt");
  }

  // `environment`: more of it for the program alone.
  void Launch(const std::string& program, const std::vector<std::string>& args,
              const std::string& tag, const std::map<std::string, std::string>& environment = {}) {
    std::string line;
    for (const auto& [name, value] : environment) line += name + "='" + value + "' ";
    line += "'" + TmuxSession::BinPath(program) + "'";
    for (const std::string& a : args) line += " '" + a + "'";
    line += "; printf 'rc-%s=%d\\n' " + tag + " \"$?\"";
    shell.SendLine(line);
  }
  std::optional<int> ExitCode(const std::string& tag, int timeoutMs = 30000) {
    const std::string marker = "rc-" + tag + "=";
    if (!shell.WaitForText(marker, timeoutMs)) return std::nullopt;
    const std::string& screen = shell.lastScreen();
    const std::size_t at = screen.find(marker) + marker.size();
    return std::stoi(screen.substr(at, screen.find('\n', at) - at));
  }
  pid_t ProgramPid(const std::string& program = "/wexpro") {
    return ProcessBelow(std::stoi(shell.Format("#{pane_pid}")), program);
  }

  void ExpectTerminalRestored() {
    EXPECT_EQ(shell.Format(kTerminalState), "0 0 1");
    shell.SendLine("stty -g > tty-after.txt; cmp -s tty-before.txt tty-after.txt && echo TTY-$((1+1))");
    EXPECT_TRUE(shell.WaitForText("TTY-2")) << "terminal modes differ:\n" << shell.lastScreen();
  }
  fs::path Dir() const { return shell.dir(); }

  TmuxSession shell;
};

// The runs that are stopped in the middle write Wexil 2.1 containers (--legacy): its cipher
// takes long enough over a large file for a key or a signal to come while it works.

// An overwrite that was confirmed and then aborted leaves the old container as it was.
TEST_F(SafetyE2eTest, WexproConfirmedOverwriteThenEscKeepsTheOldFile) {
  WriteLargeFile(Dir() / "BIG");
  const Bytes old = {'o', 'l', 'd', '\n'};
  WriteFile(Dir() / "BIG.WEX", old);
  Launch("wexpro", {"--legacy", "-oBIG", "-yBIG.WEX", "-ppw", "-c"}, "enc");
  ASSERT_TRUE(shell.WaitForText("Do you want to overwrite the file ?")) << shell.lastScreen();
  shell.SendKeys({"M-o"});
  ASSERT_TRUE(shell.WaitForText("<ESC> = Abort")) << shell.lastScreen();
  shell.SendKeys({"Escape"});
  ASSERT_TRUE(shell.WaitForText("Encoding aborted")) << shell.lastScreen();
  shell.SendKeys({"Enter"});
  EXPECT_EQ(ExitCode("enc"), 7) << shell.lastScreen();
  EXPECT_EQ(ReadFile(Dir() / "BIG.WEX"), old);
  EXPECT_EQ(fs::file_size(Dir() / "BIG"), kLargeSize);
  EXPECT_TRUE(Temporaries(Dir()).empty());
}

// ESC followed by another key 50 ms later, and Ctrl+C, abort the run at the next bar cell.
TEST_F(SafetyE2eTest, EscThenAnotherKeyAndCtrlCAbortARun) {
  WriteLargeFile(Dir() / "BIG");
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  };
  const Case cases[] = {{"ESC, then x 50 ms later", {"Escape", "x"}}, {"Ctrl+C", {"C-c"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.SendLine("clear");
    Launch("wexpro", {"--legacy", "-oBIG", "-yBIG.WEX", "-ppw", "-c"}, "abort");
    ASSERT_TRUE(shell.WaitForText("<ESC> = Abort")) << shell.lastScreen();
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(50ms);
      shell.SendKeys({c.keys[i]});
    }
    ASSERT_TRUE(shell.WaitForText("Encoding aborted")) << shell.lastScreen();
    shell.SendKeys({"Enter"});
    EXPECT_EQ(ExitCode("abort"), 7) << shell.lastScreen();
    EXPECT_FALSE(fs::exists(Dir() / "BIG.WEX"));
    EXPECT_TRUE(Temporaries(Dir()).empty());
  }
}

// SIGHUP in the middle of an encode and of a decode: no partial container or plaintext under
// the final name, no temporary file, the source intact, the terminal restored.
TEST_F(SafetyE2eTest, SighupInTheMiddleOfARunLeavesNoPartialFile) {
  WriteLargeFile(Dir() / "BIG");
  Launch("wexpro", {"--legacy", "-oBIG", "-yBIG.WEX", "-ppw", "-c"}, "make");
  ASSERT_EQ(ExitCode("make", 120000), 0) << shell.lastScreen();
  fs::rename(Dir() / "BIG.WEX", Dir() / "KEEP.WEX");
  const auto containerSize = fs::file_size(Dir() / "KEEP.WEX");
  fs::remove(Dir() / "BIG");
  WriteLargeFile(Dir() / "BIG");

  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* window;
    fs::path output;
  };
  const Case cases[] = {
      {"encode", {"--legacy", "-oBIG", "-yNEW.WEX", "-ppw", "-c"}, "Encoding...", "NEW.WEX"},
      {"decode", {"-yKEEP.WEX", "-eOUT.TXT", "-ppw", "-d"}, "Decoding", "OUT.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.SendLine("clear");
    Launch("wexpro", c.args, "hup");
    ASSERT_TRUE(shell.WaitForText(c.window)) << shell.lastScreen();
    ASSERT_TRUE(shell.WaitForText("<ESC> = Abort")) << shell.lastScreen();
    const pid_t pid = ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    EXPECT_EQ(ExitCode("hup"), 128 + SIGHUP) << shell.lastScreen();
    EXPECT_FALSE(fs::exists(Dir() / c.output));
    EXPECT_TRUE(Temporaries(Dir()).empty());
    EXPECT_EQ(fs::file_size(Dir() / "BIG"), kLargeSize);
    EXPECT_EQ(fs::file_size(Dir() / "KEEP.WEX"), containerSize);
    ExpectTerminalRestored();
  }
}

TEST_F(SafetyE2eTest, SigquitRestoresTheTerminal) {
  Launch("wexpro", {}, "quit");
  ASSERT_TRUE(shell.WaitForText("Alt-X Exit")) << shell.lastScreen();
  ASSERT_TRUE(WaitForFormat(shell, kTerminalState, "1 1 0")) << shell.Format(kTerminalState);
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGQUIT), 0);
  EXPECT_EQ(ExitCode("quit"), 128 + SIGQUIT) << shell.lastScreen();
  ExpectTerminalRestored();
}

// SIGTSTP hands the terminal back as an exit would; fg brings the screen back, keys work.
TEST_F(SafetyE2eTest, SigtstpHandsTheTerminalBackAndFgBringsTheScreenBack) {
  Launch("wexpro", {}, "stop");
  ASSERT_TRUE(shell.WaitForText("Alt-X Exit")) << shell.lastScreen();
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(WaitForFormat(shell, kTerminalState, "0 0 1")) << shell.Format(kTerminalState);
  shell.SendLine("fg");
  ASSERT_TRUE(WaitForFormat(shell, "#{alternate_on} #{mouse_any_flag}", "1 1"));
  ASSERT_TRUE(shell.WaitForText("Alt-X Exit")) << shell.lastScreen();
  EXPECT_NE(shell.Capture().find("Wexil! 2.0"), std::string::npos) << shell.lastScreen();
  shell.SendKeys({"M-x"});
  ASSERT_TRUE(WaitForFormat(shell, kTerminalState, "0 0 1")) << shell.Format(kTerminalState);
  EXPECT_TRUE(WaitForProcessEnd(pid)) << "the program ended with Alt+X";
}

// The text edition's screen comes back at once when it goes on after a stop, also in the
// middle of a run, which reads no key until it ends (its writes are slowed down here so that
// it lasts); a signal that ends it then leaves nothing of the output.
TEST_F(SafetyE2eTest, Wexlite87RedrawsAtOnceAfterFgInTheMiddleOfARun) {
  WriteLargeFile(Dir() / "WEXILED!.TXT");
  Launch("wexlite87", {}, "lite", testing::FaultEnvironment("write::0:stall"));
  ASSERT_TRUE(shell.WaitForText("Your Choice :")) << shell.lastScreen();
  shell.SendText("3");
  ASSERT_TRUE(shell.WaitForText("Password (<Return> for cancel) :")) << shell.lastScreen();
  shell.SendLine("pw");
  ASSERT_TRUE(shell.WaitForText("Sealed container (y/n) ?")) << shell.lastScreen();
  shell.SendText("y");
  ASSERT_TRUE(shell.WaitForText("High security mode (y/n) ?")) << shell.lastScreen();
  shell.SendText("n");
  ASSERT_TRUE(shell.WaitForText("Encoding ...")) << shell.lastScreen();
  const pid_t pid = ProgramPid("/wexlite87");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(WaitForFormat(shell, "#{alternate_on}", "0")) << shell.lastScreen();
  ASSERT_TRUE(shell.WaitForTextGone("Encoding ...")) << shell.lastScreen();
  shell.SendLine("fg; printf 'rc-%s=%d\\n' fg \"$?\"");
  ASSERT_TRUE(shell.WaitForText("Encoding ...", 3000)) << "the screen stayed blank:\n"
                                                        << shell.lastScreen();
  EXPECT_NE(shell.Capture().find("Destination is  WEXILED!.WEX."), std::string::npos)
      << shell.lastScreen();
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(ExitCode("fg"), 128 + SIGTERM) << shell.lastScreen();
  EXPECT_EQ(testing::TempDir::Entries(Dir()),
            (std::vector<std::string>{"WEXILED!.TXT", "tty-before.txt"}));
  ExpectTerminalRestored();
}

// The text edition with a wrong password keeps the existing file of the stored name; with
// the right one, a symbolic link planted under the stored name is replaced as a name and
// its target in another directory is untouched.
TEST_F(SafetyE2eTest, Wexlite87KeepsAnExistingFileAndALinksTarget) {
  const Bytes original = {'s', 'e', 'c', 'r', 'e', 't', '\n'};
  const Bytes other = {'o', 't', 'h', 'e', 'r', '\n'};
  WriteFile(Dir() / "WEXILED!.TXT", original);
  Launch("wexpro", {"-oWEXILED!.TXT", "-yWEXILED!.WEX", "-pright", "-c"}, "make");
  ASSERT_EQ(ExitCode("make"), 0) << shell.lastScreen();
  WriteFile(Dir() / "WEXILED!.TXT", other);

  TmuxSession lite;
  fs::copy_file(Dir() / "WEXILED!.WEX", lite.dir() / "WEXILED!.WEX");
  WriteFile(lite.dir() / "WEXILED!.TXT", other);
  ASSERT_TRUE(lite.Start(TmuxSession::BinPath("wexlite87")));
  ASSERT_TRUE(lite.WaitForText("Your Choice :")) << lite.lastScreen();
  lite.SendText("4");
  ASSERT_TRUE(lite.WaitForText("Password (<Return> for cancel) :")) << lite.lastScreen();
  lite.SendText("wrong");
  lite.SendKeys({"Enter"});
  ASSERT_TRUE(lite.WaitForText("The password you entered was wrong !")) << lite.lastScreen();
  EXPECT_EQ(ReadFile(lite.dir() / "WEXILED!.TXT"), other);
  EXPECT_TRUE(Temporaries(lite.dir()).empty());
  lite.SendText(" ");
  ASSERT_TRUE(lite.WaitForText("Your Choice :")) << lite.lastScreen();

  fs::remove(lite.dir() / "WEXILED!.TXT");
  fs::create_directory(lite.dir() / "elsewhere");
  WriteFile(lite.dir() / "elsewhere" / "target", other);
  fs::create_symlink("elsewhere/target", lite.dir() / "WEXILED!.TXT");
  lite.SendText("4");
  ASSERT_TRUE(lite.WaitForText("Password (<Return> for cancel) :")) << lite.lastScreen();
  lite.SendText("right");
  lite.SendKeys({"Enter"});
  ASSERT_TRUE(lite.WaitForText("Decoding finished.")) << lite.lastScreen();
  EXPECT_FALSE(fs::is_symlink(lite.dir() / "WEXILED!.TXT"));
  EXPECT_EQ(ReadFile(lite.dir() / "WEXILED!.TXT"), original);
  EXPECT_EQ(ReadFile(lite.dir() / "elsewhere" / "target"), other);
  lite.SendText(" ");
  ASSERT_TRUE(lite.WaitForText("Your Choice :")) << lite.lastScreen();
  lite.SendText("0");
  EXPECT_EQ(lite.WaitForExit(), 0) << lite.lastScreen();
}

// wexpro decoding under the stored name, where a symbolic link was planted: the overwrite
// question comes as for any file, and the link's target is never written.
TEST_F(SafetyE2eTest, WexproReplacesAPlantedLinkAsAName) {
  const Bytes original = {'p', 'l', 'a', 'i', 'n', '\n'};
  const Bytes target = {'t', 'a', 'r', 'g', 'e', 't', '\n'};
  WriteFile(Dir() / "NOTE.TXT", original);
  Launch("wexpro", {"-oNOTE.TXT", "-yNOTE.WEX", "-ppw", "-c"}, "make");
  ASSERT_EQ(ExitCode("make"), 0) << shell.lastScreen();
  fs::remove(Dir() / "NOTE.TXT");
  fs::create_directory(Dir() / "elsewhere");
  WriteFile(Dir() / "elsewhere" / "target", target);
  fs::create_symlink("elsewhere/target", Dir() / "NOTE.TXT");
  shell.SendLine("clear");
  Launch("wexpro", {"-yNOTE.WEX", "-ppw", "-d"}, "dec");
  ASSERT_TRUE(shell.WaitForText("Do you want to overwrite the file ?")) << shell.lastScreen();
  shell.SendKeys({"M-o"});
  EXPECT_EQ(ExitCode("dec"), 0) << shell.lastScreen();
  EXPECT_FALSE(fs::is_symlink(Dir() / "NOTE.TXT"));
  EXPECT_EQ(ReadFile(Dir() / "NOTE.TXT"), original);
  EXPECT_EQ(ReadFile(Dir() / "elsewhere" / "target"), target);
  EXPECT_EQ((fs::status(Dir() / "NOTE.TXT").permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write);
}

// In an 80 x 23 terminal the "too small" message stands, with the keys that leave the
// program; other keys are dropped, Ctrl+C ends either program with 130 and Alt+X ends
// wexpro with 0, the terminal restored.
TEST(SmallTerminalE2eTest, CtrlCAndAltXLeave) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* program;
    const char* key;
    int exitCode;
    const char* leave;
  };
  const Case cases[] = {{"wexpro", "C-c", 130, "Ctrl+C or Alt+X leaves the program."},
                        {"wexpro", "M-x", 0, "Ctrl+C or Alt+X leaves the program."},
                        {"wexlite87", "C-c", 130, "Ctrl+C leaves the program."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.program << " " << c.key);
    SessionOptions options;
    options.height = 23;
    TmuxSession tmux(options);
    ASSERT_TRUE(tmux.Start(TmuxSession::BinPath(c.program)));
    const std::string message =
        std::string("Please make the terminal at least 80 x 24 characters.\n") + c.leave;
    ASSERT_TRUE(tmux.WaitForText(message)) << tmux.lastScreen();
    tmux.SendKeys({"q", "Escape", "Enter"});
    std::this_thread::sleep_for(200ms);
    EXPECT_NE(tmux.Capture().find(message), std::string::npos) << tmux.lastScreen();
    tmux.SendKeys({c.key});
    EXPECT_EQ(tmux.WaitForExit(), c.exitCode) << tmux.lastScreen();
  }
}

}  // namespace
}  // namespace wex::e2e
