#include "pro/argument_wipe.h"

#include <cstring>
#include <string_view>

#include "engine/secure_wipe.h"
#include "pro/command_line.h"

namespace wex {

void WipePasswordArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    char* argument = argv[i];
    if (argument == nullptr) continue;
    for (const std::string_view parameter : SplitParameters(argument)) {
      if (parameter.size() <= 2 || (parameter[0] != '-' && parameter[0] != '/')) continue;
      if (parameter[1] != 'p' && parameter[1] != 'P') continue;
      char* value = argument + (parameter.data() - argument) + 2;
      SecureFill(value, parameter.size() - 2, 'x');
    }
  }
}

}  // namespace wex
