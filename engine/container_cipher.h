#pragma once
// The order of the keystream along a container, one and the same for writer and reader:
// restart, the header rounds with the check bytes, the body byte by byte, the checksum.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/keystream.h"

namespace wex {

// The start of every encode and decode run: the keystream restarted from the key, then
// the header rounds. Returns the check bytes to write or to compare (normal mode only).
template <class R>
std::optional<CheckBytes> StartContainerCipher(CipherState<R>& state, bool highSecurity) {
  RestartKeystream(state);
  return RunHeaderRounds(state, highSecurity);
}

// Body bytes in file order, enciphered or deciphered in place.
template <class R>
void EncodeBody(CipherState<R>& state, std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = EncodeByte(state, b);
}
template <class R>
void DecodeBody(CipherState<R>& state, std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = DecodeByte(state, b);
}

// The checksum after the body (normal mode only).
template <class R>
std::array<uint8_t, 4> EncodeChecksum(CipherState<R>& state, uint32_t sum) {
  return EncodeLong(state, static_cast<int32_t>(sum));
}
template <class R>
uint32_t DecodeChecksum(CipherState<R>& state, const std::array<uint8_t, 4>& bytes) {
  return static_cast<uint32_t>(DecodeLong(state, bytes));
}

}  // namespace wex
