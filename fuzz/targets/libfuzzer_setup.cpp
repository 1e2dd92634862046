// What every fuzz target does before libFuzzer reads its flags.
//
// The program's handlers of the signals that end it (platform/os/exit_signals.h) are made
// for a program of its own: installed by the code under test (a run's output file installs
// them), they would take SIGABRT, SIGINT and SIGTERM from libFuzzer, and an abort would end
// the process without the crash's input being kept. They are installed here once, so that
// no later call installs them again, and every signal gets back the disposition it had.
//
// A target whose runs change the current directory would have libFuzzer write a crash's
// input relative to the run's directory, which is removed afterwards: -artifact_prefix and
// -exact_artifact_path are made absolute (and -artifact_prefix given for the current
// directory when there is none).
#include <signal.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/exit_signals.h"

namespace {

void KeepLibFuzzerSignals() {
  struct sigaction before[NSIG] = {};
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, nullptr, &before[sig]);
  wex::InstallExitSignalHandlers();
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &before[sig], nullptr);
}

void MakeArtifactPathsAbsolute(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const std::string here = std::filesystem::current_path().string() + "/";
  bool prefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    for (const std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      if (!argument.starts_with(flag)) continue;
      prefixGiven = prefixGiven || flag == "-artifact_prefix=";
      if (argument.size() > flag.size() && argument[flag.size()] != '/')
        argument.insert(flag.size(), here);
    }
    arguments.push_back(argument);
  }
  if (!prefixGiven) arguments.push_back("-artifact_prefix=" + here);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = int(arguments.size());
  *argv = pointers.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  KeepLibFuzzerSignals();
  MakeArtifactPathsAbsolute(argc, argv);
  return 0;
}
