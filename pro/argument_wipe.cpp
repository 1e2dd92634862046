/*
 * Overwrites password values in place and keeps their length, so "-psecret" becomes "-pxxxxxx";
 * whatever is still needed from them must be copied beforehand.
 */
#include "pro/argument_wipe.h"

#include <cstring>

#include "engine/secure_wipe.h"

namespace wex {

void WipePasswordArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    char* argument = argv[i];
    if (argument == nullptr) continue;
    const std::size_t length = std::strlen(argument);
    // A bare -p carries no value, and the long options fail the letter test below.
    if (length <= 2 || (argument[0] != '-' && argument[0] != '/')) continue;
    if (argument[1] != 'p' && argument[1] != 'P') continue;
    SecureFill(argument + 2, length - 2, 'x');
  }
}

}  // namespace wex
