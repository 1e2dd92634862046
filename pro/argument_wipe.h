#pragma once
// Removes -p passwords from the process's own argument memory, which other users can read
// through the process list.

namespace wex {

// Overwrites the value of every -p parameter in argv[1..argc-1] with "x" characters (each
// element of argv is one parameter).
void WipePasswordArguments(int argc, char** argv);

}  // namespace wex
