#pragma once
// A built program run as a script runs it: in a directory of its own, in a session of its
// own (no controlling terminal), with standard input, output and error redirected to
// files and the peak memory of the program itself measured. Standard descriptors may be
// closed, standard error may lead into a pipe whose reader has gone, standard input may be
// a pipe the test holds (to keep the program waiting while the test looks at its files).
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace wex::testing {

struct ProgramRun {
  int exitCode = -1;  // 128 + the signal for a program ended by one
  std::string out;
  std::string err;
  long peakKiB = 0;  // the program's largest resident set
};

struct ProgramCall {
  std::vector<std::string> arguments;
  std::filesystem::path input = "/dev/null";  // standard input
  bool inputFromPipe = false;                 // instead: a pipe written by the test
  std::map<std::string, std::string> environment;  // besides the test's, without PWORD
  std::filesystem::path descriptor3;  // when not empty: descriptor 3 reads this file
  std::filesystem::path workDir;      // where it runs; the capture directory when empty
  std::vector<int> closed;            // of 0, 1 and 2: closed when the program starts
  bool errorToGonePipe = false;       // standard error: a pipe nobody reads any more
  int umask = 022;                    // the file mode creation mask it starts with
};

// A program started and not yet waited for.
class RunningProgram {
 public:
  RunningProgram(pid_t pid, int input, std::filesystem::path captures)
      : pid_(pid), input_(input), captures_(std::move(captures)) {}
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  pid_t pid() const { return pid_; }
  // Writes to its standard input (with inputFromPipe); EndInput closes it.
  void WriteInput(const std::string& bytes);
  void EndInput();
  void Signal(int sig);
  ProgramRun Wait();

 private:
  pid_t pid_;
  int input_;
  std::filesystem::path captures_;
  bool waited_ = false;
};

// Starts `program`; its standard output goes to captureDir/out, standard error to
// captureDir/err.
std::unique_ptr<RunningProgram> StartProgramRun(const std::filesystem::path& program,
                                                const std::filesystem::path& captureDir,
                                                const ProgramCall& call);
// The same, waited for.
ProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& dir,
                      const ProgramCall& call);

// The built wexpro and a fresh directory for it, removed after the test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;

  TempDir temp_;
  std::filesystem::path program_;
  std::filesystem::path dir_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace wex::testing
