// wexlite: the text edition with the software 6-byte real, for any machine.
#include "lite/lite_program.h"

int main() { return wex::LiteProgram<wex::Real48>(); }
