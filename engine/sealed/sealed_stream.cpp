/*
 * Keeps one libsodium secretstream state for each side of a container and passes messages through
 * it in a fixed order: Start, the name, then the chunks up to the final one. Each successful push
 * or pull advances the state, so a skipped or repeated call puts the two sides out of step. The
 * header is bound in twice, by its own keyed tag and as additional data of the name message.
 */
#include "engine/sealed/sealed_stream.h"

#include <sodium.h>

#include <algorithm>
#include <cassert>

namespace wex {

namespace {

using StreamState = crypto_secretstream_xchacha20poly1305_state;

// The prefix ends where the tag begins, so it takes in the salt, the key's cost and the stream's
// header.
constexpr std::size_t kTaggedPrefix = kHeaderTagOffset;  // bytes 0..62 are tagged

StreamState* StateOf(LockedBytes& bytes) { return reinterpret_cast<StreamState*>(bytes.data()); }

void TagHeader(const SealedKeys& keys, const SealedHeader& header, uint8_t* tag) {
  crypto_generichash(tag, kHeaderTagSize, header.data(), kTaggedPrefix, keys.HeaderKey().data(),
                     kSealedKeySize);
}

}  // namespace

bool SealedSealer::Start(const SealedKeys& keys, const Salt& salt, SealedKeyCost cost,
                         std::string_view storedName, SealedHeader& header,
                         NameMessage nameMessage) {
  assert(keys.Ready() && storedName.size() <= kMaxSealedNameLength);
  state_ = LockedBytes(sizeof(StreamState));
  LockedBytes record(kNameRecordSize);
  if (state_.empty() || record.empty()) return false;
  WriteHeaderPrefix(header, salt, cost);
  // This call writes the stream's header into bytes 39 to 62, which the tag covers, so it must
  // come before TagHeader; the name message then authenticates all 95 bytes, the tag included.
  crypto_secretstream_xchacha20poly1305_init_push(
      StateOf(state_), header.data() + kStreamHeaderOffset, keys.StreamKey().data());
  TagHeader(keys, header, header.data() + kHeaderTagOffset);

  const std::size_t length = std::min(storedName.size(), kMaxSealedNameLength);
  // The record starts out zeroed, so a 3-byte name is stored as a 3, the name and 252 zeros, and
  // the message takes 273 bytes whatever the name's length.
  record.data()[0] = static_cast<uint8_t>(length);
  std::copy_n(storedName.begin(), length, record.data() + 1);
  crypto_secretstream_xchacha20poly1305_push(
      StateOf(state_), nameMessage.data(), nullptr, record.data(), record.size(), header.data(),
      header.size(), crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
  return true;
}

void SealedSealer::SealChunk(std::span<const uint8_t> plain, bool final, uint8_t* out) {
  assert(!state_.empty() && plain.size() <= kSealedChunkSize);
  crypto_secretstream_xchacha20poly1305_push(
      StateOf(state_), out, nullptr, plain.data(), plain.size(), nullptr, 0,
      final ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
            : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
}

bool SealedOpener::Start(const SealedKeys& keys, const SealedHeader& header) {
  assert(keys.Ready());
  state_ = LockedBytes(sizeof(StreamState));
  if (state_.empty()) return false;
  uint8_t tag[kHeaderTagSize];
  TagHeader(keys, header, tag);
  // The comparison takes the same time wherever the tags differ.
  const bool tagChecks = crypto_verify_32(tag, header.data() + kHeaderTagOffset) == 0;
  static_assert(kHeaderTagSize == crypto_verify_32_BYTES);
  if (!tagChecks ||
      crypto_secretstream_xchacha20poly1305_init_pull(
          StateOf(state_), header.data() + kStreamHeaderOffset, keys.StreamKey().data()) != 0) {
    state_ = LockedBytes();
    return false;
  }
  // Kept because OpenName must supply the same 95 bytes that the sealer bound to the name.
  header_ = header;
  return true;
}

std::optional<std::string> SealedOpener::OpenName(
    std::span<const uint8_t, kNameMessageSize> message) {
  assert(!state_.empty());
  LockedBytes record(kNameRecordSize);
  if (record.empty()) return std::nullopt;
  unsigned char tag = 0;
  if (crypto_secretstream_xchacha20poly1305_pull(StateOf(state_), record.data(), nullptr, &tag,
                                                 message.data(), message.size(), header_.data(),
                                                 header_.size()) != 0 ||
      tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE)
    return std::nullopt;
  // One byte holds at most 255, so the name stays within the 256-byte record.
  const std::size_t length = record.data()[0];
  return std::string(reinterpret_cast<const char*>(record.data()) + 1, length);
}

ChunkFinding SealedOpener::OpenChunk(std::span<const uint8_t> sealed, uint8_t* out,
                                     std::size_t& plainSize) {
  assert(!state_.empty());
  plainSize = 0;
  // A container that ends after a full chunk with no final one fails here: the next read gives 0
  // bytes, fewer than the 17 of an empty chunk.
  if (sealed.size() < kSealOverhead || sealed.size() > kSealedChunkMessageSize)
    return ChunkFinding::kFailed;
  unsigned char tag = 0;
  unsigned long long opened = 0;
  if (crypto_secretstream_xchacha20poly1305_pull(StateOf(state_), out, &opened, &tag,
                                                 sealed.data(), sealed.size(), nullptr, 0) != 0)
    return ChunkFinding::kFailed;
  plainSize = static_cast<std::size_t>(opened);
  if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) return ChunkFinding::kFinal;
  // Every chunk but the last holds a whole 64 KiB: a short one that is not final is the
  // end of a container that was cut.
  if (tag == crypto_secretstream_xchacha20poly1305_TAG_MESSAGE && plainSize == kSealedChunkSize)
    return ChunkFinding::kMore;
  // The bytes are already in `out`, so the size goes back to 0 to keep them from counting as
  // opened.
  plainSize = 0;
  return ChunkFinding::kFailed;
}

}  // namespace wex
