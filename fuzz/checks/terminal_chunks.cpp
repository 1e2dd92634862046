/*
 * Turns control bytes and their data into timed chunks, and text back into that form.
 */
#include "fuzz/checks/terminal_chunks.h"

#include <algorithm>

#include "fuzz/checks/fuzz_input.h"

namespace wex::fuzz {
namespace {

constexpr int64_t kClockSteps[16] = {0, 0, 0, 1, 5, 29, 30, 31, 60, 399, 400, 401, 1000, 0, 2, 10};

}  // namespace

std::vector<TerminalChunk> TerminalChunks(std::span<const uint8_t> bytes) {
  FuzzInput input(bytes);
  std::vector<TerminalChunk> chunks;
  while (!input.Empty()) {
    const uint8_t control = input.Byte();
    TerminalChunk chunk;
    chunk.StepMs = kClockSteps[control >> 4];
    // Control 0x53 gives step 29 (entry 5) and up to 3 bytes; a length of 0 still makes a chunk
    // that only moves the clock.
    for (int i = 0; i < (control & 15) && !input.Empty(); ++i) chunk.Bytes += char(input.Byte());
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

std::string ChunkedTerminalInput(std::string_view bytes, int stepChoice) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += 15) {
    const std::string_view piece = bytes.substr(at, 15);
    // The step is an index into kClockSteps, not milliseconds. Twenty bytes at choice 4 get
    // controls 0x4F and 0x45.
    out += char((stepChoice & 15) << 4 | int(piece.size()));
    out += piece;
  }
  return out;
}

}  // namespace wex::fuzz
