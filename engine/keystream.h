#pragma once
// The keystream cipher: the two generator steps, enciphering and deciphering of single bytes
// and of 32-bit values, and the header rounds with their check bytes. Templates over the real
// type R; Sqrt, Frac and Trunc are the real type's own, found by ordinary lookup for Extended
// (a fundamental type, declared before these templates) and by argument lookup for Real48.
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>

#include "engine/cipher_constants.h"
#include "engine/cipher_state.h"
#include "engine/real/extended.h"

namespace wex {

inline constexpr int kHeaderRounds = 29;

// The two CheckByte values of a normal-mode container, in file order.
struct CheckBytes {
  uint8_t First = 0;   // after round 10
  uint8_t Second = 0;  // after round 20
  friend bool operator==(const CheckBytes&, const CheckBytes&) = default;
};

template <class R>
void StepShuffleGen(CipherState<R>& state) {
  state.ShuffleGen = Frac(Sqrt(state.ShuffleGen) * kCipher1000<R>);
}

template <class R>
void StepStreamGen(CipherState<R>& state) {
  state.StreamGen = Frac(Sqrt(state.StreamGen) * kCipher10000<R>);
}

template <class R>
void RestartKeystream(CipherState<R>& state) {
  state.StreamGen = state.SavedStreamGen;
}

// One step, then the keystream byte of the new StreamGen.
template <class R>
int NextKeystreamByte(CipherState<R>& state) {
  StepStreamGen(state);
  const int k = Trunc(state.StreamGen * kCipher256<R>);
  assert(k >= 0 && k <= 255);
  return k;
}

template <class R>
uint8_t EncodeByte(CipherState<R>& state, uint8_t b) {
  int s = b + NextKeystreamByte(state);
  if (s > 255) s -= 256;
  return state.CipherTable[kForwardPermOffset + s];
}

template <class R>
uint8_t DecodeByte(CipherState<R>& state, uint8_t v) {
  int x = state.CipherTable[kInversePermOffset + v] - NextKeystreamByte(state);
  if (x < 0) x += 256;
  return static_cast<uint8_t>(x);
}

// The value's four bytes, lowest first, each enciphered.
template <class R>
std::array<uint8_t, 4> EncodeLong(CipherState<R>& state, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  std::array<uint8_t, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = EncodeByte(state, static_cast<uint8_t>(bits >> (8 * i)));
  return out;
}

// Four bytes in the order read, deciphered and assembled lowest byte first.
template <class R>
int32_t DecodeLong(CipherState<R>& state, const std::array<uint8_t, 4>& bytes) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t{DecodeByte(state, bytes[i])} << (8 * i);
  return static_cast<int32_t>(bits);
}

// The 29 header rounds, each one StreamGen step; in normal mode a CheckByte (EncodeByte of 0)
// follows rounds 10 and 20. Writer and reader both call this: the writer stores the check
// bytes, the reader compares them with the stored ones. None in high security mode.
template <class R>
std::optional<CheckBytes> RunHeaderRounds(CipherState<R>& state, bool highSecurity) {
  CheckBytes check;
  for (int round = 1; round <= kHeaderRounds; ++round) {
    StepStreamGen(state);
    if (highSecurity || round % 10 != 0) continue;
    (round == 10 ? check.First : check.Second) = EncodeByte(state, 0);
  }
  if (highSecurity) return std::nullopt;
  return check;
}

}  // namespace wex
