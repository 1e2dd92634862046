// wexlite: the text edition with the software 6-byte real, for any machine.
#include "lite/lite_program.h"

int main(int argc, char** argv) { return wex::LiteProgram<wex::Real48>(argc, argv); }
