#pragma once
// SetupKey: from the password to a complete CipherState. Templates over the real type R.
//
// The password's characters enter the generators as cos and sin terms (steps 1-3), the two
// sums are mixed through logarithms (steps 4-6) and the permutation is shuffled by the first
// generator (steps 8-9). A password whose sums would need the logarithm of zero cannot be
// used: SetupKey then reports so and leaves the previous key in force.
#include <cassert>
#include <cstdint>
#include <string_view>

#include "engine/cipher_constants.h"
#include "engine/cipher_seeds.h"
#include "engine/cipher_state.h"
#include "engine/job_settings.h"
#include "engine/keystream.h"
#include "engine/secure_wipe.h"

namespace wex {

enum class KeySetupResult {
  kKeySet,            // the state holds the password's key
  kPasswordUnusable,  // the logarithm would get 0; the previous key stays in force
};

// The generators after the password's terms have been added (steps 1-3).
template <class R>
struct PasswordSums {
  R Shuffle;
  R Stream;
};

// The integer angle of character c at 1-based position p: c * factor * p, reduced modulo
// 65536 and read as a signed 16-bit integer.
constexpr int16_t KeyAngle(uint8_t c, int32_t factor, int32_t position) {
  return static_cast<int16_t>(static_cast<uint16_t>(c * factor * position));
}

// Steps 1-3. The first half of the password feeds ShuffleGen with cos terms, the second half
// StreamGen with sin terms; the middle character of an odd length feeds both.
template <class R>
PasswordSums<R> SumPasswordTerms(std::string_view password) {
  const int length = static_cast<int>(password.size());
  PasswordSums<R> sums{R(ShuffleSeed), R(StreamSeed)};
  for (int i = 1; i <= length / 2 + length % 2; ++i) {
    const uint8_t c = static_cast<uint8_t>(password[i - 1]);
    sums.Shuffle = sums.Shuffle + Cos(R(int32_t{KeyAngle(c, 20, i)}));
  }
  for (int j = length / 2 + 1; j <= length; ++j) {
    const uint8_t c = static_cast<uint8_t>(password[j - 1]);
    sums.Stream = sums.Stream + Sin(R(int32_t{KeyAngle(c, 10, j)}));
  }
  return sums;
}

// Steps 8-9: the permutation, shuffled from state.ShuffleGen, and its inverse. InversePerm
// serves as the pool of values not yet drawn.
template <class R>
void ShuffleTable(CipherState<R>& state) {
  uint8_t* pool = state.CipherTable.data() + kInversePermOffset;
  uint8_t* forward = state.CipherTable.data() + kForwardPermOffset;
  for (int i = 0; i < 256; ++i) pool[i] = static_cast<uint8_t>(i);
  for (int i = 0; i < 256; ++i) {
    StepShuffleGen(state);
    const int k = 256 - i;
    const int a = Trunc(R(int32_t{k}) * state.ShuffleGen);
    assert(a >= 0 && a < k);
    forward[i] = pool[a];
    pool[a] = pool[k - 1];
  }
  for (int i = 0; i < 256; ++i) pool[forward[i]] = static_cast<uint8_t>(i);
}

// Steps 4-9 on the sums of steps 1-3. The new key is built apart and replaces the
// generators and the table of `state` only when it could be built.
template <class R>
KeySetupResult SetupKeyFromSums(CipherState<R>& state, const PasswordSums<R>& sums) {
  const R a = Frac(sums.Shuffle * kCipher1000<R>);
  const R aSquared = a * a;
  if (aSquared == kCipherZero<R>) return KeySetupResult::kPasswordUnusable;
  const R shuffle = Frac((Ln(aSquared) * kCipher10<R>)*Frac(sums.Stream * kCipher10000<R>));

  const R absB = Abs(Frac(sums.Stream * kCipher100<R>));
  if (absB == kCipherZero<R>) return KeySetupResult::kPasswordUnusable;
  const R stream = Frac((Ln(absB) * kCipher10<R>)*Frac(shuffle * kCipher10000<R>));

  CipherState<R> next;
  next.ShuffleGen = Abs(shuffle);
  next.StreamGen = Abs(stream);
  next.SavedStreamGen = next.StreamGen;
  ShuffleTable(next);

  state.ShuffleGen = next.ShuffleGen;
  state.StreamGen = next.StreamGen;
  state.SavedStreamGen = next.SavedStreamGen;
  state.CipherTable = next.CipherTable;
  SecureFill(next.CipherTable.data(), next.CipherTable.size(), 0);
  return KeySetupResult::kKeySet;
}

// Sets up the key of `password` (1 to 255 characters; longer ones are cut) and keeps the
// engine's working copy of it.
template <class R>
KeySetupResult SetupKey(CipherState<R>& state, std::string_view password) {
  assert(!password.empty());
  password = password.substr(0, kMaxTextLength);
  const KeySetupResult result = SetupKeyFromSums(state, SumPasswordTerms<R>(password));
  if (result == KeySetupResult::kKeySet) state.Password.Assign(password);
  return result;
}

// SetupKey on settings.Password; sets PasswordSet when the key could be set.
template <class R>
KeySetupResult SetupKey(CipherState<R>& state, JobSettings& settings) {
  const KeySetupResult result = SetupKey(state, std::string_view(settings.Password));
  if (result == KeySetupResult::kKeySet) settings.PasswordSet = true;
  return result;
}

// Overwrites the engine's working copy of the password with blanks.
template <class R>
void BlankWorkingPassword(CipherState<R>& state) {
  state.Password.Blank();
}

}  // namespace wex
