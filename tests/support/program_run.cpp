/*
 * Forks a child that sets up its own session, directory, descriptors and environment before exec,
 * while the parent keeps a handle with the pid and the write end of any input pipe. RunProgram
 * starts and waits in one step; a test that needs the program alive starts it, writes or signals,
 * then calls Wait once. Output travels through files in the capture directory, so runs that
 * overlap need separate directories.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/built_programs.h"

namespace wex::testing {

namespace fs = std::filesystem;

void ProgramTest::SetUp() {
  program_ = BuiltProgram("wexpro");
  ASSERT_TRUE(fs::exists(program_)) << program_;
  dir_ = temp_.path();
}

std::string ReadBytes(const fs::path& path) { return TempDir::Get(path); }

void WriteBytes(const fs::path& path, const std::string& bytes) { TempDir::Put(path, bytes); }

namespace {

void Redirect(const fs::path& path, int flags, int target) {
  const int fd = ::open(path.c_str(), flags, 0600);
  // _exit ends the child without running the exit handlers or flushing the stdio buffers copied
  // from the test process.
  if (fd < 0) ::_exit(126);
  ::dup2(fd, target);
  ::close(fd);
}

}  // namespace

std::unique_ptr<RunningProgram> StartProgramRun(const fs::path& program, const fs::path& captureDir,
                                                const ProgramCall& call) {
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), call.arguments.begin(), call.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fs::path workDir = call.workDir.empty() ? captureDir : call.workDir;

  int inputPipe[2] = {-1, -1};
  // Close-on-exec drops both original ends in the program; the dup2 copy on 0 lacks the flag and
  // stays. Holding its own write end, the program would never read end of input.
  if (call.inputFromPipe && ::pipe2(inputPipe, O_CLOEXEC) != 0) return nullptr;
  int errorPipe[2] = {-1, -1};
  if (call.errorToGonePipe && ::pipe(errorPipe) != 0) return nullptr;

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();  // no controlling terminal: nobody could answer a question there
    ::umask(mode_t(call.umask));
    ::signal(SIGPIPE, SIG_DFL);
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    if (call.inputFromPipe) ::dup2(inputPipe[0], 0);
    else Redirect(call.input, O_RDONLY, 0);
    Redirect(captureDir / "out", O_WRONLY | O_CREAT | O_TRUNC, 1);
    if (call.errorToGonePipe) {
      ::dup2(errorPipe[1], 2);
      ::close(errorPipe[0]);
      ::close(errorPipe[1]);
    } else {
      Redirect(captureDir / "err", O_WRONLY | O_CREAT | O_TRUNC, 2);
    }
    if (!call.descriptor3.empty()) Redirect(call.descriptor3, O_RDONLY, 3);
    ::unsetenv("PWORD");
    for (const auto& [name, value] : call.environment) ::setenv(name.c_str(), value.c_str(), 1);
    // Last, since an open after these closes would take the lowest freed number.
    for (const int fd : call.closed) ::close(fd);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (call.inputFromPipe) ::close(inputPipe[0]);
  if (call.errorToGonePipe) {
    // The reader goes before the program writes anything.
    ::close(errorPipe[0]);
    ::close(errorPipe[1]);
  }
  return std::make_unique<RunningProgram>(pid, inputPipe[1], captureDir);
}

RunningProgram::~RunningProgram() {
  EndInput();
  // A test that leaves early still kills and reaps its program; after Wait the pid may belong to
  // another process.
  if (!waited_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

void RunningProgram::WriteInput(const std::string& bytes) {
  std::size_t done = 0;
  // A pipe may take only part of the bytes, so each round resumes at done.
  while (input_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += std::size_t(n);
  }
}

void RunningProgram::EndInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

void RunningProgram::Signal(int sig) { ::kill(pid_, sig); }

ProgramRun RunningProgram::Wait() {
  // A program reading until end of input would otherwise keep wait4 blocked.
  EndInput();
  ProgramRun run;
  int status = 0;
  struct rusage usage {};
  if (pid_ > 0 && ::wait4(pid_, &status, 0, &usage) == pid_) {
    // SIGKILL, signal 9, gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKiB = usage.ru_maxrss;
  }
  waited_ = true;
  run.out = ReadBytes(captures_ / "out");
  run.err = ReadBytes(captures_ / "err");
  return run;
}

ProgramRun RunProgram(const fs::path& program, const fs::path& dir, const ProgramCall& call) {
  const std::unique_ptr<RunningProgram> running = StartProgramRun(program, dir, call);
  if (!running) return {};
  return running->Wait();
}

}  // namespace wex::testing
