#pragma once
// A shell command run by a test, its standard output and error taken together, outside any
// make that may be running the tests (so that no job server is inherited).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace wex::testing {

struct ShellOutput {
  int status = -1;
  std::string text;
};

// `command` must not contain a single quote.
inline ShellOutput RunShellCommand(const std::string& command) {
  const std::string full = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL sh -c '" + command + "' 2>&1";
  ShellOutput out;
  FILE* pipe = ::popen(full.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  const int status = ::pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace wex::testing
