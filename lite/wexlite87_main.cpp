// wexlite87: the text edition on the numeric co-processor's extended real.
#include "lite/lite_program.h"
#include "platform/os/program_start.h"

int main(int argc, char** argv) {
  wex::StartProgram();
  return wex::LiteProgram<wex::Extended>(argc, argv);
}
