/*
 * Starts other programs and waits for them, and finds program files by name. Both forms of
 * RunProgram end in the one with a list, which converts the names to UTF-8, spawns the child with
 * fresh signal settings and turns its wait status into one number. SearchPath and OwnProgramFile
 * work in UTF-8 and do not start anything; they differ in how they treat empty and relative PATH
 * entries.
 */
#include "platform/os/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/cp437.h"

extern char** environ;

namespace wex {

namespace {

// Ignores SIGINT and SIGQUIT while it lives, as a shell does while it waits for a command.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~IgnoreInterrupts() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

}  // namespace

ProgramResult RunProgram(std::string_view cp437Program, std::string_view cp437Argument) {
  std::vector<std::string> arguments;
  // An empty argument is left out here; the list form would pass it on as an empty string.
  if (!cp437Argument.empty()) arguments.emplace_back(cp437Argument);
  return RunProgram(cp437Program, arguments);
}

ProgramResult RunProgram(std::string_view cp437Program,
                         const std::vector<std::string>& cp437Arguments) {
  ProgramResult result;
  std::string program = Cp437ToUtf8(cp437Program);
  if (program.empty()) {
    result.error = ENOENT;
    return result;
  }
  std::vector<std::string> arguments;
  for (const std::string& a : cp437Arguments) arguments.push_back(Cp437ToUtf8(a));
  // argv points into the strings of program and arguments, so both must be complete before this
  // and stay unchanged until the spawn has returned.
  std::vector<char*> argv{program.data()};
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  // Ignored signals stay ignored across an exec. Without this set the child would inherit the
  // SIG_IGN that IgnoreInterrupts sets below and could not be interrupted from the keyboard.
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  // Ignored by this program (program_start.h), at their default for the one it starts.
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &noneBlocked);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  // Set before the spawn, so that an interrupt key pressed as soon as the child runs does not end
  // this program too. Every return below restores the earlier handling.
  IgnoreInterrupts ignore;
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (error != 0) {
    result.error = error;
    return result;
  }
  int status = 0;
  // A handled signal may break off the wait with EINTR while the child still runs, so only other
  // errors end it.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.error = errno;
      return result;
    }
  }
  // An exit with 3 gives 3; an end by SIGINT, signal 2, gives 128 + 2 = 130.
  if (WIFEXITED(status))
    result.exitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exitStatus = 128 + WTERMSIG(status);
  return result;
}

std::string ProgramName(const char* argv0) {
  if (!argv0) return {};
  std::string_view path = argv0;
  // "/usr/bin/less" gives "less"; a name without a slash is kept whole.
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return Utf8ToCp437(path);
}

namespace {

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

// argv[0] as the shell found it: a name with "/" as it is, any other along PATH.
std::string StartedFile(const std::string& argv0) {
  if (argv0.empty()) return {};
  if (argv0.find('/') != std::string::npos) return argv0;
  const char* pathVariable = std::getenv("PATH");
  std::string_view path = pathVariable != nullptr ? pathVariable : "";
  for (;;) {
    const std::size_t end = path.find(':');
    // Without a further ":" end is npos, and substr takes the rest. An empty entry stands for the
    // current directory: with PATH ":/bin" the name "tool" is tried as "./tool", then as
    // "/bin/tool".
    const std::string_view dir = path.substr(0, end);
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate.push_back('/');
    candidate.append(argv0);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string_view::npos) return {};
    path.remove_prefix(end + 1);
  }
}

}  // namespace

std::string SearchPath(std::string_view utf8Name) {
  if (utf8Name.empty()) return {};
  if (utf8Name.find('/') != std::string_view::npos) return std::string(utf8Name);
  const char* pathVariable = std::getenv("PATH");
  std::string_view path = pathVariable != nullptr ? pathVariable : "";
  while (!path.empty()) {
    const std::size_t end = path.find(':');
    const std::string_view dir = path.substr(0, end);
    // Moved on before the checks, so that the continue below cannot repeat an entry. Of
    // "/usr/bin::bin:/bin" only "/usr/bin" and "/bin" are searched.
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate(dir);
    candidate.push_back('/');
    candidate.append(utf8Name);
    struct stat info {};
    // A directory can pass the X_OK test as well, hence the test for a regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::string OwnProgramFile(const char* argv0) {
  char link[PATH_MAX];
  // readlink writes no closing zero, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link - 1);
  if (length > 0) return std::string(link, std::size_t(length));
  const std::string started = StartedFile(argv0 != nullptr ? argv0 : "");
  return started.empty() ? std::string() : RealPath(started);
}

}  // namespace wex
