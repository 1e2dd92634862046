#pragma once
// The built wexpro run as a script runs it: in a directory of its own, in a session of its
// own (no controlling terminal), with standard input, output and error redirected to
// files and the peak memory of the program itself measured.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wex::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  long peakKiB = 0;  // the program's largest resident set
};

struct ProgramCall {
  std::vector<std::string> arguments;
  std::filesystem::path input = "/dev/null";  // standard input
  std::map<std::string, std::string> environment;  // besides the test's, without PWORD
  std::filesystem::path descriptor3;  // when not empty: descriptor 3 reads this file
};

// Runs `program` in `dir`; its standard output goes to dir/out, standard error to dir/err.
ProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& dir,
                      const ProgramCall& call);

// The built wexpro and a fresh directory for it, removed after the test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path program_;
  std::filesystem::path dir_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace wex::testing
