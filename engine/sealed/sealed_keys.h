#pragma once
// The keys of one sealed container: Argon2id of the password and the salt at the header's
// cost gives a master key, from which two subkeys are derived, one for the header's tag and
// one for the stream. All of them live in locked memory only.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/sealed/locked_bytes.h"
#include "engine/sealed/sealed_format.h"

namespace wex {

class SealedKeys {
 public:
  // `password` is the text as the programs hold it (code page 437 bytes), so the same typed
  // text gives the same key in every program. 0, or ENOMEM when the memory for the key's
  // cost (or for the locked copies) could not be had.
  int Derive(std::string_view password, const Salt& salt, SealedKeyCost cost);

  bool Ready() const { return !keys_.empty(); }
  std::span<const uint8_t, kSealedKeySize> HeaderKey() const {
    return std::span<const uint8_t, kSealedKeySize>(keys_.data(), kSealedKeySize);
  }
  std::span<const uint8_t, kSealedKeySize> StreamKey() const {
    return std::span<const uint8_t, kSealedKeySize>(keys_.data() + kSealedKeySize,
                                                    kSealedKeySize);
  }

 private:
  LockedBytes keys_;  // the header key, then the stream key
};

// A fresh random salt for a new container.
Salt NewSalt();

}  // namespace wex
