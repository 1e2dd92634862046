/*
 * Stretches the password into a master key, then derives from it the two subkeys, kept side by
 * side in one locked block.
 */
#include "engine/sealed/sealed_keys.h"

#include <sodium.h>

#include <cerrno>

namespace wex {

namespace {

// The subkeys' context and numbers.
constexpr char kSubkeyContext[crypto_kdf_CONTEXTBYTES + 1] = "WexSeal3";
// Changing either number or the context changes the keys, so existing containers would no longer
// open.
constexpr uint64_t kHeaderSubkey = 1;
constexpr uint64_t kStreamSubkey = 2;

}  // namespace

int SealedKeys::Derive(std::string_view password, const Salt& salt, SealedKeyCost cost) {
  // Dropping the old keys first leaves Ready() false after a failed derivation.
  keys_ = LockedBytes();
  const LockedBytes copy = LockedBytes::CopyOf(password);
  LockedBytes master(crypto_kdf_KEYBYTES);
  LockedBytes keys(2 * kSealedKeySize);
  // An empty password passes this check: its copy has size 0 but still owns one allocated byte.
  if (copy.empty() || master.empty() || keys.empty()) return ENOMEM;
  if (crypto_pwhash(master.data(), master.size(), reinterpret_cast<const char*>(copy.data()),
                    copy.size(), salt.data(), cost.Passes, KeyMemoryBytes(cost),
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    return ENOMEM;
  crypto_kdf_derive_from_key(keys.data(), kSealedKeySize, kHeaderSubkey, kSubkeyContext,
                             master.data());
  crypto_kdf_derive_from_key(keys.data() + kSealedKeySize, kSealedKeySize, kStreamSubkey,
                             kSubkeyContext, master.data());
  keys_ = std::move(keys);
  return 0;
}

Salt NewSalt() {
  Salt salt{};
  StartSealing();
  randombytes_buf(salt.data(), salt.size());
  return salt;
}

}  // namespace wex
