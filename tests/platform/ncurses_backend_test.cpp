// The ncurses backend on a pseudo-terminal: what a flush sends, how input bytes arrive as
// keys, and what the end sends back. The backend runs in a child process whose terminal is
// the pseudo-terminal; the test reads everything the child draws, phase by phase.
#include "platform/terminal/ncurses_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/input/keys.h"

namespace wex {
namespace {

// Phases of the child, each ended by one byte on the report pipe; the child then waits
// for one byte on the go-ahead pipe.
class Child {
 public:
  int report[2];
  int go[2];
  void Report(char c) {
    if (::write(report[1], &c, 1) != 1) ::_exit(90);
  }
  void Wait() {
    char c;
    if (::read(go[0], &c, 1) != 1) ::_exit(91);
  }
};

void RunChild(Child& ch) {
  ::setenv("TERM", "xterm-256color", 1);
  VideoBuffer screen;
  screen.PutText(0, 0, "\xC9\xCD\xBB", 0x1E);
  auto* backend = new NcursesBackend(screen);
  if (!backend->ok()) ::_exit(2);
  backend->Flush();
  ch.Report('1');  // the first flush: everything
  ch.Wait();
  screen.at(40, 12) = Cell{0xB2, 0x4F};
  backend->Flush();
  ch.Report('2');  // one cell changed
  ch.Wait();
  backend->Flush();
  ch.Report('3');  // nothing changed
  ch.Wait();
  // Input: each key reported as character and scan code.
  for (int i = 0; i < 4; ++i) {
    const auto e = backend->WaitInput(-1);
    if (!e || !e->isKey()) ::_exit(3);
    ch.Report(char(e->key.charCode));
    ch.Report(char(e->key.scanCode));
  }
  ch.Wait();
  delete backend;
  ch.Report('4');  // the terminal given back
  ::_exit(0);
}

class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(child.report), 0);
    ASSERT_EQ(::pipe(child.go), 0);
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid = ::forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) RunChild(child);
  }
  void TearDown() override {
    if (pid > 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
      ::close(master);
    }
  }
  // Waits for the child's next report byte, then takes all output it has written.
  char NextPhase(std::string& output) {
    char c = 0;
    for (;;) {
      struct pollfd fds[2] = {{master, POLLIN, 0}, {child.report[0], POLLIN, 0}};
      if (::poll(fds, 2, 20000) <= 0) return 0;  // a bound against a hung child, not a timing
      if (fds[0].revents & POLLIN) Drain(output);
      if (fds[1].revents & POLLIN) {
        if (::read(child.report[0], &c, 1) != 1) return 0;
        Drain(output);
        return c;
      }
    }
  }
  void Drain(std::string& output) {
    char buffer[4096];
    for (;;) {
      struct pollfd fd = {master, POLLIN, 0};
      if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) return;
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) return;
      output.append(buffer, std::size_t(n));
    }
  }
  void Go() { ASSERT_EQ(::write(child.go[1], "g", 1), 1); }
  void Type(std::string_view bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }

  Child child;
  pid_t pid = -1;
  int master = -1;
};

TEST_F(PtyTest, FlushSendsTheScreenOnceThenOnlyItsChanges) {
  std::string first, second, third, input, last;
  ASSERT_EQ(NextPhase(first), '1');
  EXPECT_NE(first.find("\x1b[?1049h"), std::string::npos) << "the alternate screen";
  EXPECT_NE(first.find("\x1b[?1006h"), std::string::npos) << "SGR mouse reports";
  EXPECT_NE(first.find("╔═╗"), std::string::npos) << "code page 437 as UTF-8";
  EXPECT_NE(first.find("\x1b[93m"), std::string::npos) << "bright yellow";
  EXPECT_NE(first.find("\x1b[44m"), std::string::npos) << "on blue";
  Go();
  ASSERT_EQ(NextPhase(second), '2');
  EXPECT_NE(second.find("▓"), std::string::npos);
  EXPECT_NE(second.find("\x1b[97m"), std::string::npos) << "white";
  EXPECT_NE(second.find("\x1b[41m"), std::string::npos) << "on red";
  EXPECT_LT(second.size(), 64u) << "one changed cell, not the whole screen";
  Go();
  ASSERT_EQ(NextPhase(third), '3');
  EXPECT_LT(third.size(), 16u) << "nothing changed";
  Go();
  // Keys typed on the terminal, each in its own write.
  const std::string keysTyped[] = {"\x1b[A", "\xC3\xA9", "\x1bx", "\x1b"};
  const KeyInput expected[] = {keys::Up, keys::Char(130), keys::Alt('x'), keys::Esc};
  for (int i = 0; i < 4; ++i) {
    Type(keysTyped[i]);
    const char charCode = NextPhase(input);
    const char scanCode = NextPhase(input);
    EXPECT_EQ(uint8_t(charCode), expected[i].charCode) << i;
    EXPECT_EQ(uint8_t(scanCode), expected[i].scanCode) << i;
  }
  Go();
  ASSERT_EQ(NextPhase(last), '4');
  EXPECT_NE(last.find("\x1b[?1000l"), std::string::npos) << "mouse reports off";
  EXPECT_NE(last.find("\x1b[?1049l"), std::string::npos) << "the normal screen back";
}

TEST(PtyRefusalTest, TerminalsThatCannotBeDrivenAreRefused) {
  struct Case {
    const char* term;
    std::string error;
  };
  const Case cases[] = {
      {"dumb", "the terminal type \"dumb\" cannot place the cursor"},
      {"no-such-terminal", "the terminal type \"no-such-terminal\" is not known"},
      {"", "the terminal type is not known (TERM is not set)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("TERM", c.term, 1);
      VideoBuffer screen;
      NcursesBackend backend(screen);
      const std::string answer = backend.ok() ? "taken" : backend.error();
      if (::write(report[1], answer.data(), answer.size()) < 0) ::_exit(1);
      ::_exit(0);
    }
    ::close(report[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, std::size_t(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(answer, c.error);
    ::close(master);
  }
}

}  // namespace
}  // namespace wex
