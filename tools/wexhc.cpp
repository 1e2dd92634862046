// wexhc: the help compiler. See tools/help_compiler_main.h for its command line.
#include <iostream>
#include <string>
#include <vector>

#include "platform/os/program_start.h"
#include "tools/help_compiler_main.h"

int main(int argc, char** argv) {
  wex::StartProgram();
  std::vector<std::string> args(argv + 1, argv + argc);
  return wex::RunHelpCompiler(args, std::cerr);
}
