#pragma once
// Drives a built program on a real terminal: a detached tmux session of 80 x 25 (no status
// line) with its own server socket, started in a fresh temporary directory. Keys go in with
// send-keys (by name, as literal text, or as raw bytes for escape sequences and mouse
// reports); the screen comes back with capture-pane, as text or with its colours; the exit
// code is written by the small shell that runs the program. The destructor ends the server and removes the directory.
//
// Waiting is always bounded by a timeout, so a program that never shows a text fails its
// test instead of hanging it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/captured_screen.h"

namespace wex::e2e {

struct SessionOptions {
  int width = 80;
  int height = 25;
  // TERM inside the pane.
  std::string term = "tmux-256color";
  // More environment for the program, as "NAME=value".
  std::vector<std::string> env;
};

class TmuxSession {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;

  // True when tmux can be run here.
  static bool Available();
  // A program of the build: $WEX_BIN_DIR/name (build/bin), and a test program beside the
  // tests (build/tests).
  static std::string BinPath(std::string_view name);
  static std::string TestBinPath(std::string_view name);

  // Makes the temporary directory; Start or StartShell then runs something in it.
  explicit TmuxSession(SessionOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs the program with its arguments in the pane, in dir(), under a small shell that
  // records its exit code for WaitForExit. False when tmux could not start it.
  bool Start(const std::string& program, const std::vector<std::string>& args = {});
  // Runs /bin/sh in the pane (prompt "$ ") and waits until it takes commands; type them
  // with SendLine.
  bool StartShell();

  // The working directory of the pane: a fresh, empty temporary directory.
  const std::filesystem::path& dir() const { return workDir_; }

  // Keys by tmux's names: "Escape", "Enter", "Up", "F1", "M-x", "C-a", "BSpace" …
  void SendKeys(const std::vector<std::string>& keyNames);
  // Text as it is (UTF-8), without Enter.
  void SendText(std::string_view utf8);
  // The text, then Enter.
  void SendLine(std::string_view utf8);
  // Raw bytes, as the terminal would send them (escape sequences, mouse reports).
  void SendBytes(std::string_view bytes);

  // Waits until the screen shows the text (UTF-8) somewhere and has stopped changing;
  // false after the timeout.
  bool WaitForText(std::string_view utf8, int timeoutMs = kDefaultTimeoutMs);
  // Waits until the screen no longer shows the text.
  bool WaitForTextGone(std::string_view utf8, int timeoutMs = kDefaultTimeoutMs);

  // The screen as text, one line per row (trailing blanks dropped by tmux).
  std::string Capture() const;
  // The screen with colours, parsed into cells.
  CapturedScreen CaptureScreen() const;
  // A tmux format evaluated for the pane, e.g. "#{alternate_on}", "#{pane_pid}".
  std::string Format(std::string_view format) const;
  // Resizes the pane's window.
  void Resize(int width, int height);
  // From now on, every byte the pane's programs write to the terminal is appended to the
  // file (tmux pipe-pane).
  void RecordOutput(const std::filesystem::path& file);

  // Waits until the pane's process has ended and returns its exit status; nothing after
  // the timeout.
  std::optional<int> WaitForExit(int timeoutMs = kDefaultTimeoutMs);

  // What the last wait saw, for failure messages.
  const std::string& lastScreen() const { return lastScreen_; }

 private:
  bool NewSession(const std::vector<std::string>& command);
  std::string Tmux(const std::vector<std::string>& args, int* status = nullptr) const;
  void Settle() const;

  SessionOptions options_;
  std::filesystem::path baseDir_;
  std::filesystem::path exitStatus_;  // written by the shell that runs the program
  std::filesystem::path workDir_;
  std::filesystem::path socket_;
  std::filesystem::path config_;
  bool started_ = false;
  mutable std::string lastScreen_;
};

}  // namespace wex::e2e
