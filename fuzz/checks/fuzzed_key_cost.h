#pragma once
// The dearest key a fuzz target derives for a sealed container: every accepted cost derives
// its key the same way, and a gigabyte per input would only slow the fuzzing down. Inputs
// whose container asks for more are left out, and the runs under test seal new containers
// at the least cost.
#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/sealed/sealed_format.h"

namespace wex::fuzz {

inline constexpr SealedKeyCost kFuzzedKeyCost{16, 2};
inline constexpr SealedKeyCosts kFuzzedSealingCosts{kLeastKeyCost, kLeastKeyCost};

inline bool AboveFuzzedCost(SealedKeyCost cost) {
  return cost.MemoryLog2KiB > kFuzzedKeyCost.MemoryLog2KiB || cost.Passes > kFuzzedKeyCost.Passes;
}

// True for a sealed container whose header asks for an accepted key above the fuzzed cost.
inline bool CostlyToOpen(std::span<const uint8_t> container) {
  if (container.size() < kSealedHeaderSize || container[0] != kSealedEnvironmentByte) return false;
  SealedHeader header{};
  std::copy_n(container.begin(), kSealedHeaderSize, header.begin());
  const SealedParameters p = ReadSealedHeader(header).Parameters;
  return AcceptedParameters(p) && AboveFuzzedCost(p.Cost());
}

}  // namespace wex::fuzz
