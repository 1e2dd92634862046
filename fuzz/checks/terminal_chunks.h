#pragma once
// Terminal input as a fuzz input gives it: a series of [control byte][up to 15 bytes]. The
// control byte's low four bits are the chunk's length, its high four bits choose how far
// the clock moves before the chunk arrives (steps around the escape delay and the
// double-click time). A chunk cut short by the end of the input keeps what is there.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wex::fuzz {

struct TerminalChunk {
  std::string Bytes;
  int64_t StepMs = 0;  // since the chunk before
};

std::vector<TerminalChunk> TerminalChunks(std::span<const uint8_t> input);

// The chunks that give `bytes` in pieces of at most 15, each `stepMs` after the one before:
// the other way round, for writing inputs.
std::string ChunkedTerminalInput(std::string_view bytes, int stepChoice = 0);

}  // namespace wex::fuzz
