#pragma once
// The input form of the session targets: two bytes of settings, three bytes that each plan
// an input/output failure (n > 0: operation n - 1 of the file system fails), two bytes of the
// container's length (least significant first), the container, then the terminal input in
// chunks (terminal_chunks.h).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz/checks/memory_file_system.h"

namespace wex::fuzz {

struct SessionInput {
  uint8_t Settings = 0;
  uint8_t MoreSettings = 0;
  std::array<uint8_t, 3> Failures{};
  std::span<const uint8_t> Container;
  std::span<const uint8_t> Terminal;
};

SessionInput ParseSessionInput(std::span<const uint8_t> input);

// The input of a session, its terminal bytes typed all at once.
std::vector<uint8_t> MakeSessionInput(std::array<uint8_t, 2> settings,
                                      std::array<uint8_t, 3> failures,
                                      const std::vector<uint8_t>& container,
                                      std::string_view terminalBytes);

// Plans the input's failures in the file system, each with `error`.
void PlanFailures(const SessionInput& input, MemoryFileSystem& files, int error);

}  // namespace wex::fuzz
