/*
 * Drives tmux through short-lived client processes: the public calls build an argument list,
 * Tmux() puts the session's socket and config in front, and RunCaptured spawns the client and
 * collects its output. Between calls the pane lives in the tmux server, while the object keeps
 * paths, options and the last screen text. Capture refreshes that text, and the waits search it
 * and then let Settle compare it with newer captures. Start or StartShell must come before keys or
 * captures. WaitForExit reads a file that only Start's wrapper shell writes, so it has no answer
 * after StartShell.
 */
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/support/built_programs.h"

extern char** environ;

namespace wex::e2e {

namespace {

constexpr const char* kSessionName = "e2e";
constexpr int kPollMs = 50;
constexpr int kSettleMs = 20;
constexpr int kSettleRounds = 25;

// The environment for tmux: ours, with a UTF-8 character type, so that the server and its
// clients pass every character through unchanged.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v = *e;
    // Inherited entries are dropped rather than followed by ours, since a lookup in an environment
    // with two entries of one name may find the old one. Without the TMUX variables, a test run
    // from inside tmux does not look like a nested one.
    if (v.starts_with("LANG=") || v.starts_with("LC_ALL=") || v.starts_with("LC_CTYPE=") ||
        v.starts_with("TMUX=") || v.starts_with("TMUX_PANE="))
      continue;
    env.emplace_back(v);
  }
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs a program (looked up on the search path) with its standard output captured.
int RunCaptured(const std::vector<std::string>& argv, std::string* out) {
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the child; the dup2 copy on standard output does not
  // carry the flag and survives.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings = TmuxEnvironment();
  std::vector<char*> envp;
  // These pointers refer into envStrings, so it must stay unchanged until the spawn has returned.
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (error != 0) {
    ::close(pipeFds[0]);
    return -1;
  }
  // The output is read to its end before waitpid, because a child facing a full pipe would block
  // and never exit. The end only comes once our own write end is closed, as done above.
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (out) *out = std::move(text);
  // Death by a signal gives -1, the same as a failure to start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // The cast matters where char is signed: a byte from 0x80 up would give a negative index. Byte
    // 0x1b becomes "1b".
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

bool TmuxSession::Available() {
  return RunCaptured({"tmux", "-V"}, nullptr) == 0;
}

std::string TmuxSession::BinPath(std::string_view name) {
  return testing::BuiltProgram(name).string();
}

std::string TmuxSession::TestBinPath(std::string_view name) {
  return (testing::BuiltProgramsDir().parent_path() / "tests" / std::string(name)).string();
}

TmuxSession::TmuxSession(SessionOptions options) : options_(std::move(options)) {
  std::string templ = EnvOr("TMPDIR", "/tmp") + "/wex-e2e-XXXXXX";
  // mkdtemp replaces the X's in place, so templ holds the real path afterwards.
  if (!::mkdtemp(templ.data())) std::abort();
  baseDir_ = templ;
  // The socket, config and exit status stay beside the working directory, so the program under
  // test finds it empty.
  workDir_ = baseDir_ / "work";
  socket_ = baseDir_ / "tmux.sock";
  config_ = baseDir_ / "tmux.conf";
  exitStatus_ = baseDir_ / "exit-status";
  std::filesystem::create_directory(workDir_);
  // The temporary stream closes at the end of this statement, so the config is complete before a
  // server reads it. remain-on-exit keeps the pane after its program ends, so the last screen can
  // still be captured.
  std::ofstream(config_) << "set -g status off\n"
                            "set -g escape-time 0\n"
                            "set -g remain-on-exit on\n"
                            "set -g history-limit 200\n"
                            "set -g default-shell /bin/sh\n"
                            "set -g default-terminal "
                         << options_.term << "\n";
}

TmuxSession::~TmuxSession() {
  if (started_) Tmux({"kill-server"});
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(baseDir_, ec);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args, int* status) const {
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_.string(), "-f", config_.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out;
  const int rc = RunCaptured(argv, &out);
  if (status) *status = rc;
  return out;
}

bool TmuxSession::NewSession(const std::vector<std::string>& command) {
  // A detached session has no client to take a size from, so width and height are given here.
  std::vector<std::string> args = {"new-session", "-d",
                                   "-s",          kSessionName,
                                   "-x",          std::to_string(options_.width),
                                   "-y",          std::to_string(options_.height),
                                   "-c",          workDir_.string(),
                                   "-e",          "LANG=C.UTF-8",
                                   "-e",          "LC_ALL=C.UTF-8"};
  for (const std::string& e : options_.env) {
    args.push_back("-e");
    args.push_back(e);
  }
  args.push_back("--");
  args.insert(args.end(), command.begin(), command.end());
  int status = -1;
  Tmux(args, &status);
  started_ = true;  // even a failed start may have left a server behind
  return status == 0;
}

// sh -c takes the first word after its script as $0 and the rest as "$@", so program and arguments
// need no quoting: the argument "a b" arrives as one word.
bool TmuxSession::Start(const std::string& program, const std::vector<std::string>& args) {
  // The program runs under a small shell that writes its exit status into a file outside
  // the working directory: tmux does not always report a dead pane's status.
  std::vector<std::string> command = {
      "/bin/sh", "-c", "\"$0\" \"$@\"; echo $? > '" + exitStatus_.string() + "'", program};
  command.insert(command.end(), args.begin(), args.end());
  return NewSession(command);
}

bool TmuxSession::StartShell() {
  options_.env.push_back("ENV=");
  if (!NewSession({"/bin/sh"})) return false;
  // The shell is ready when it has run a command; the answer differs from the command.
  SendLine("PS1='$ '; echo shell-$((20+22))");
  return WaitForText("shell-42");
}

void TmuxSession::SendKeys(const std::vector<std::string>& keyNames) {
  std::vector<std::string> args = {"send-keys", "-t", kSessionName};
  args.insert(args.end(), keyNames.begin(), keyNames.end());
  Tmux(args);
}

void TmuxSession::SendText(std::string_view utf8) {
  // With -l the text "Enter" is typed as five letters instead of pressing the key, and -- lets the
  // text begin with a dash.
  Tmux({"send-keys", "-t", kSessionName, "-l", "--", std::string(utf8)});
}

void TmuxSession::SendLine(std::string_view utf8) {
  SendText(utf8);
  SendKeys({"Enter"});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", kSessionName, "-H"};
  // One two-digit argument per byte: ESC [ A goes out as 1b 5b 41.
  for (char c : bytes) args.push_back(Hex(std::string_view(&c, 1)));
  Tmux(args);
}

std::string TmuxSession::Capture() const {
  lastScreen_ = Tmux({"capture-pane", "-p", "-t", kSessionName});
  return lastScreen_;
}

CapturedScreen TmuxSession::CaptureScreen() const {
  const std::string raw = Tmux({"capture-pane", "-p", "-e", "-t", kSessionName});
  CapturedScreen screen = CapturedScreen::Parse(raw, options_.width, options_.height);
  lastScreen_.clear();
  // Rebuilt from the parsed rows, so failure messages show text without colour sequences.
  for (int row = 1; row <= screen.height(); ++row) lastScreen_ += screen.Row(row) + "\n";
  return screen;
}

std::string TmuxSession::Format(std::string_view format) const {
  std::string out = Tmux({"display-message", "-p", "-t", kSessionName, std::string(format)});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void TmuxSession::RecordOutput(const std::filesystem::path& file) {
  // Call this once per session: with -o, a second call closes the open pipe instead of starting
  // another.
  Tmux({"pipe-pane", "-o", "-t", kSessionName, "cat >> '" + file.string() + "'"});
}

void TmuxSession::Resize(int width, int height) {
  // CaptureScreen parses with these sizes, so they must follow the window.
  options_.width = width;
  options_.height = height;
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(width), "-y",
        std::to_string(height)});
}

// The terminal draws a changed screen row by row, and tmux may show a capture taken
// half-way; the text awaited may stand above rows still to come. Captures are repeated
// until two in a row agree, so that what the test reads next is the whole screen.
void TmuxSession::Settle() const {
  // The first comparison is with the capture that ended the wait. A screen that keeps changing is
  // given up on after 25 rounds, 500 ms of sleep, without any report.
  for (int round = 0; round < kSettleRounds; ++round) {
    const std::string before = lastScreen_;
    Sleep(kSettleMs);
    if (Capture() == before) return;
  }
}

bool TmuxSession::WaitForText(std::string_view utf8, int timeoutMs) {
  // Only the sleeps count towards the timeout, not the time tmux takes. A timeout of 120 looks at
  // 0, 50, 100 and 150, then fails; a timeout of 0 still looks once.
  for (int waited = 0;; waited += kPollMs) {
    if (Capture().find(utf8) != std::string::npos) return Settle(), true;
    if (waited >= timeoutMs) return false;
    Sleep(kPollMs);
  }
}

bool TmuxSession::WaitForTextGone(std::string_view utf8, int timeoutMs) {
  for (int waited = 0;; waited += kPollMs) {
    // A text that has not appeared yet also counts as gone, so wait for it first where that
    // matters.
    if (Capture().find(utf8) == std::string::npos) return Settle(), true;
    if (waited >= timeoutMs) return false;
    Sleep(kPollMs);
  }
}

std::optional<int> TmuxSession::WaitForExit(int timeoutMs) {
  for (int waited = 0;; waited += kPollMs) {
    std::ifstream in(exitStatus_);
    std::string line;
    // getline sets end-of-file when no newline follows, and good() then rejects the line, so a
    // half-written "1" of "101" is not taken as the status. For a program killed by a signal the
    // shell writes 128 plus its number, such as 139 for signal 11.
    if (std::getline(in, line) && in.good() && !line.empty() && std::isdigit(uint8_t(line[0])))
      return std::atoi(line.c_str());
    if (waited >= timeoutMs) {
      // Refreshes lastScreen() for the failure message, since this loop takes no captures.
      Capture();
      return std::nullopt;
    }
    Sleep(kPollMs);
  }
}

}  // namespace wex::e2e
