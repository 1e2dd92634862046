#pragma once
// Containers as the checks expect them, made with the engine's own layout and cipher steps
// from a copy of a run's key: what an encode must write, whether a decode's password is
// wrong, and what a decode must write.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/checksum.h"
#include "engine/cipher_state.h"
#include "engine/container.h"
#include "engine/container_cipher.h"

namespace wex::fuzz {

using Bytes = std::vector<uint8_t>;

// The container of `original` (its path `originalPath`) under the key.
template <class R>
Bytes ReferenceContainer(CipherState<R> key, uint8_t environmentByte, bool highSecurity,
                         std::string_view originalPath, const Bytes& original) {
  const PlainHeader header = MakePlainHeader(environmentByte, highSecurity, originalPath);
  Bytes out(header.begin(), header.end());
  if (const std::optional<CheckBytes> check = StartContainerCipher(key, highSecurity))
    out.insert(out.end(), {check->First, check->Second});
  Bytes body = original;
  EncodeBody(key, std::span<uint8_t>(body));
  out.insert(out.end(), body.begin(), body.end());
  if (!highSecurity) {
    const std::array<uint8_t, 4> sum = EncodeChecksum(key, AddToChecksum(0, original));
    out.insert(out.end(), sum.begin(), sum.end());
  }
  return out;
}

// The container's mode as a reader sees it: high security only for a mode byte of exactly 1.
inline bool ReferenceHighSecurity(const Bytes& container) {
  return container.size() > kModeByteOffset && container[kModeByteOffset] == kHighSecurityMode;
}

// True when the key's check bytes differ from the container's (normal mode; bytes past its
// end read as 0): a reader then knows that the password is wrong.
template <class R>
bool ReferenceWrongPassword(CipherState<R> key, const Bytes& container) {
  const bool high = ReferenceHighSecurity(container);
  const std::optional<CheckBytes> expected = StartContainerCipher(key, high);
  if (!expected) return false;
  const auto at = [&](std::size_t i) { return i < container.size() ? container[i] : uint8_t{0}; };
  return at(kPlainHeaderSize) != expected->First || at(kPlainHeaderSize + 1) != expected->Second;
}

// The body of the container deciphered under the key: what a decode writes.
template <class R>
Bytes ReferenceBody(CipherState<R> key, const Bytes& container) {
  const bool high = ReferenceHighSecurity(container);
  StartContainerCipher(key, high);
  const int64_t length = BodyLength(int64_t(container.size()), high);
  if (length <= 0) return {};
  const std::size_t start = high ? kPlainHeaderSize : kPlainHeaderSize + kCheckBytesSize;
  Bytes body(container.begin() + std::ptrdiff_t(start),
             container.begin() + std::ptrdiff_t(start + std::size_t(length)));
  DecodeBody(key, std::span<uint8_t>(body));
  return body;
}

}  // namespace wex::fuzz
