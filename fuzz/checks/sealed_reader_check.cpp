/*
 * Opens the input through a key callback that caches derived keys, then checks the result against
 * the rules of the format. Each broken rule adds one line to the returned list, so an empty list
 * means that nothing went wrong. Input that opens intact is also sealed and opened once more.
 */
#include "fuzz/checks/sealed_reader_check.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/sealed/sealed_format.h"
#include "engine/sealed/sealed_keys.h"
#include "engine/sealed/sealed_memory.h"

namespace wex::fuzz {
namespace {

// Keys above this cost are not derived (kNoMemory): every accepted cost derives alike, and a
// gigabyte per input would only slow the fuzzing down.
constexpr SealedKeyCost kFuzzedKeyCost{16, 2};

// The keys of the fuzzing password by salt and cost: inputs that keep a seed's header, as
// most mutations do, open at once.
const SealedKeys* CachedKeys(const Salt& salt, SealedKeyCost cost) {
  // The cost is part of the key because the same salt gives other keys at another cost.
  static std::map<std::pair<Salt, std::pair<int, int>>, std::unique_ptr<SealedKeys>> cache;
  if (cost.MemoryLog2KiB > kFuzzedKeyCost.MemoryLog2KiB || cost.Passes > kFuzzedKeyCost.Passes)
    return nullptr;
  const auto key = std::make_pair(salt, std::make_pair(int(cost.MemoryLog2KiB), int(cost.Passes)));
  if (const auto found = cache.find(key); found != cache.end()) return found->second.get();
  // Bounds the memory: with 65 entries held, the next miss empties the map. That destroys keys
  // handed out before, so a returned pointer must not be kept beyond the opening it was asked for.
  if (cache.size() > 64) cache.clear();
  auto keys = std::make_unique<SealedKeys>();
  // A failed derivation is not stored, so the same salt and cost are tried again next time.
  if (keys->Derive(kSealedFuzzPassword, salt, cost) != 0) return nullptr;
  return cache.emplace(key, std::move(keys)).first->second.get();
}

}  // namespace

std::vector<std::string> CheckSealedReader(std::span<const uint8_t> input) {
  std::vector<std::string> v;
  bool derived = false;
  const OpenedContainer opened = OpenWithKeys(
      [&](const Salt& salt, SealedKeyCost cost) {
        // Set before the cost limit is applied: the check below is about keys being asked for at
        // all, even where CachedKeys then declines.
        derived = true;
        return CachedKeys(salt, cost);
      },
      input);

  if (input.size() >= kSealedHeaderSize) {
    SealedHeader header{};
    std::copy_n(input.begin(), kSealedHeaderSize, header.begin());
    if (derived && !AcceptedParameters(ReadSealedHeader(header).Parameters))
      v.push_back("a key derived for parameters that are refused");
  }
  using enum SealedFinding;
  // Only these two findings may come with bytes; any other must leave Plain empty.
  if (opened.Finding != kIntact && opened.Finding != kAltered && !opened.Plain.empty())
    v.push_back("bytes given out for a container whose header did not check");
  // Whole chunks ahead of the damage may be given out, and so may nothing at all, since 0 leaves
  // no remainder.
  if (opened.Finding == kAltered && opened.Plain.size() % kSealedChunkSize != 0)
    v.push_back("a part of a chunk given out of an altered container");
  if (opened.Name.size() > kMaxSealedNameLength) v.push_back("a stored name beyond 255 bytes");
  if (opened.Finding == kIntact) {
    if (SealedContainerSize(opened.Plain.size()) != input.size())
      v.push_back("an intact container whose size is not that of its bytes");
    // The new container uses the least cost, so it need not equal the input byte for byte; name
    // and bytes are compared after opening instead.
    const std::vector<uint8_t> again =
        SealInMemory(kSealedFuzzPassword, opened.Name, opened.Plain, kLeastKeyCost);
    const OpenedContainer back = OpenInMemory(kSealedFuzzPassword, again);
    if (back.Finding != kIntact || back.Name != opened.Name || back.Plain != opened.Plain)
      v.push_back("an intact container that does not seal again into the same name and bytes");
  }
  return v;
}

}  // namespace wex::fuzz
