#pragma once
// Whether the program's standard input and output are terminals.

namespace wex {

bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

}  // namespace wex
