// wexlite: the text edition with the software 6-byte real, for any machine.
#include "lite/lite_program.h"
#include "platform/os/program_start.h"

int main(int argc, char** argv) {
  wex::StartProgram();
  return wex::LiteProgram<wex::Real48>(argc, argv);
}
