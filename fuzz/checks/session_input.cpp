/*
 * Splits fuzz bytes into the parts of a session and builds such bytes from chosen parts. The
 * parser and the maker must keep the same order of fields, or written inputs would be read as
 * something else.
 */
#include "fuzz/checks/session_input.h"

#include <algorithm>
#include <string>

#include "fuzz/checks/fuzz_input.h"
#include "fuzz/checks/terminal_chunks.h"

namespace wex::fuzz {

SessionInput ParseSessionInput(std::span<const uint8_t> bytes) {
  FuzzInput input(bytes);
  SessionInput parsed;
  parsed.Settings = input.Byte();
  parsed.MoreSettings = input.Byte();
  for (uint8_t& failure : parsed.Failures) failure = input.Byte();
  std::size_t length = input.Byte();
  // Low byte first: 44 then 1 gives 44 + 256 = 300.
  length |= std::size_t{input.Byte()} << 8;
  const std::span<const uint8_t> rest = input.Rest();
  // A length beyond the input takes all that is left, and Terminal is then empty. Both spans own
  // nothing, so the bytes behind them must outlive the parsed result.
  parsed.Container = rest.first(std::min(length, rest.size()));
  parsed.Terminal = rest.subspan(parsed.Container.size());
  return parsed;
}

std::vector<uint8_t> MakeSessionInput(std::array<uint8_t, 2> settings,
                                      std::array<uint8_t, 3> failures,
                                      const std::vector<uint8_t>& container,
                                      std::string_view terminalBytes) {
  const std::string chunks = ChunkedTerminalInput(terminalBytes);
  std::vector<uint8_t> out;
  // Seven is the fixed part: two settings, three failures, two length bytes.
  out.reserve(7 + container.size() + chunks.size());
  for (const uint8_t b : {settings[0], settings[1], failures[0], failures[1], failures[2],
                          uint8_t(container.size()), uint8_t(container.size() >> 8)})
    out.push_back(b);
  out.insert(out.end(), container.begin(), container.end());
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

void PlanFailures(const SessionInput& input, MemoryFileSystem& files, int error) {
  // Zero plans nothing, so operation 0 is written as 1 and the last one reachable is 254.
  for (const uint8_t n : input.Failures)
    if (n != 0) files.PlanFailure(n - 1u, error);
}

}  // namespace wex::fuzz
