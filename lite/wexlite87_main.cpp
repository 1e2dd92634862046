// wexlite87: the text edition on the numeric co-processor's extended real.
#include "lite/lite_program.h"

int main(int argc, char** argv) { return wex::LiteProgram<wex::Extended>(argc, argv); }
