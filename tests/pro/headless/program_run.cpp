/*
 * Runs a program in a child process and collects its exit code, peak memory and output. The
 * fixture's SetUp must come first, as it finds the program through WEX_BIN_DIR and creates the
 * directory; RunProgram then leaves the files out and err there and reads them back after the
 * child has ended. Each run in the same directory overwrites those two files.
 */
#include "tests/pro/headless/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace wex::testing {

namespace fs = std::filesystem;

void ProgramTest::SetUp() {
  const char* bin = std::getenv("WEX_BIN_DIR");
  ASSERT_NE(bin, nullptr) << "WEX_BIN_DIR is not set";
  program_ = fs::path(bin) / "wexpro";
  ASSERT_TRUE(fs::exists(program_)) << program_;
  dir_ = fs::path(::testing::TempDir()) / ("wexpro_run_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir_);
}

void ProgramTest::TearDown() { fs::remove_all(dir_); }

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// Called only in the child. Code 126 marks a failed preparation, apart from 127 for a program that
// could not be executed.
void Redirect(const fs::path& path, int flags, int target) {
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) ::_exit(126);
  ::dup2(fd, target);
  ::close(fd);
}

}  // namespace

ProgramRun RunProgram(const fs::path& program, const fs::path& dir, const ProgramCall& call) {
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), call.arguments.begin(), call.arguments.end());
  // The pointers lead into the strings of args, so args must not change from here on.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal: nobody could answer a question there
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // Opened after chdir, so a relative input path is taken from dir.
    Redirect(call.input, O_RDONLY, 0);
    Redirect(dir / "out", O_WRONLY | O_CREAT | O_TRUNC, 1);
    Redirect(dir / "err", O_WRONLY | O_CREAT | O_TRUNC, 2);
    if (!call.descriptor3.empty()) Redirect(call.descriptor3, O_RDONLY, 3);
    ::unsetenv("PWORD");
    for (const auto& [name, value] : call.environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  struct rusage usage {};
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    // A death by signal becomes 128 plus its number, so signal 9 gives 137. If fork or wait4
    // fails, exitCode stays -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKiB = usage.ru_maxrss;
  }
  run.out = ReadBytes(dir / "out");
  run.err = ReadBytes(dir / "err");
  return run;
}

}  // namespace wex::testing
