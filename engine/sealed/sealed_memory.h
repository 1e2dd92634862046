#pragma once
// A whole sealed container in memory, sealed or opened in one call: for the fuzz target of
// the sealed reader, the tests and the benchmarks. The runs do the same steps over files,
// with their windows around the key's derivation.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sealed/sealed_format.h"

namespace wex {

enum class SealedFinding {
  kIntact,
  kNotSealed,         // too short for a header, or the first four bytes are not those of one
  kRefused,           // parameters outside the accepted ranges: no key was derived
  kWrongPassword,     // the header's tag does not check: a wrong password or an altered header
  kAltered,           // the name or a chunk does not open, the final chunk is missing or
                      // bytes follow it
  kNoMemory,          // the key's memory could not be had
};

struct OpenedContainer {
  SealedFinding Finding = SealedFinding::kNotSealed;
  std::string Name;
  std::vector<uint8_t> Plain;  // the chunks that opened, in order
};

// A new container of `plain` under `password`, its stored name `name`. Empty when the key's
// memory could not be had.
std::vector<uint8_t> SealInMemory(std::string_view password, std::string_view name,
                                  std::span<const uint8_t> plain, SealedKeyCost cost);

OpenedContainer OpenInMemory(std::string_view password, std::span<const uint8_t> container);

class SealedKeys;
// The same with keys from `keysFor`, asked only for a header whose parameters are accepted;
// nullptr stands for keys that could not be had (kNoMemory).
using SealedKeySource = std::function<const SealedKeys*(const Salt&, SealedKeyCost)>;
OpenedContainer OpenWithKeys(const SealedKeySource& keysFor, std::span<const uint8_t> container);

}  // namespace wex
