#pragma once
// The program's standard input and output: whether they are terminals, and their bytes as
// the streams of a run without a screen.
#include <cstddef>
#include <cstdint>
#include <span>

namespace wex {

bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

// Reads from standard input until `into` is full or the input has ended; `got` tells how
// many bytes came (fewer only at the end). 0 or an errno value.
int ReadStandardInput(std::span<uint8_t> into, std::size_t& got);
// Writes all bytes to standard output; `written` tells how many went out.
int WriteStandardOutput(std::span<const uint8_t> from, std::size_t& written);
// Forces standard output to the disk where it is a file; a pipe or a terminal needs
// nothing.
int SyncStandardOutput();

}  // namespace wex
