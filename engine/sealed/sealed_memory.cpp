/*
 * Seals and opens containers held in memory by feeding spans and vectors to the chunk loops.
 * Sealing derives the keys, writes the header and the name message, then appends the sealed
 * chunks. Opening checks the size and fixed bytes first, then the parameters, the key and the
 * header's tag, and only then opens the name and the body.
 */
#include "engine/sealed/sealed_memory.h"

#include <algorithm>
#include <array>

#include "engine/sealed/sealed_chunks.h"
#include "engine/sealed/sealed_keys.h"
#include "engine/sealed/sealed_stream.h"

namespace wex {

namespace {

// Reads from a span, front to back.
class SpanSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Gives a short count only when the bytes run out, and 0 from then on, which the chunk loops
  // take as the end.
  std::size_t operator()(std::span<uint8_t> into) {
    const std::size_t n = std::min(into.size(), bytes_.size());
    std::copy_n(bytes_.begin(), n, into.begin());
    bytes_ = bytes_.subspan(n);
    return n;
  }
  std::span<const uint8_t> rest() const { return bytes_; }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> SealInMemory(std::string_view password, std::string_view name,
                                  std::span<const uint8_t> plain, SealedKeyCost cost) {
  const Salt salt = NewSalt();
  SealedKeys keys;
  if (keys.Derive(password, salt, cost) != 0) return {};
  SealedHeader header{};
  std::array<uint8_t, kNameMessageSize> nameMessage{};
  SealedSealer sealer;
  if (!sealer.Start(keys, salt, cost, name, header, nameMessage)) return {};
  std::vector<uint8_t> container(header.begin(), header.end());
  container.insert(container.end(), nameMessage.begin(), nameMessage.end());
  SealedChunkBuffers buffers;
  // Empty input still yields one final chunk of 17 bytes, so a container of 95 + 273 + 17 = 385
  // bytes; exactly 65536 bytes give a full chunk and then an empty final one.
  SealChunks(
      sealer, buffers, SpanSource(plain),
      [&](std::span<const uint8_t> bytes) {
        container.insert(container.end(), bytes.begin(), bytes.end());
      },
      [] { return false; });
  return container;
}

OpenedContainer OpenInMemory(std::string_view password, std::span<const uint8_t> container) {
  SealedKeys keys;
  // `keys` outlives this call, so the pointer the lambda returns stays valid while OpenWithKeys
  // uses it.
  return OpenWithKeys(
      [&](const Salt& salt, SealedKeyCost cost) -> const SealedKeys* {
        return keys.Derive(password, salt, cost) == 0 ? &keys : nullptr;
      },
      container);
}

OpenedContainer OpenWithKeys(const SealedKeySource& keysFor, std::span<const uint8_t> container) {
  OpenedContainer opened;
  if (container.size() < kSealedHeaderSize || container[0] != kSealedEnvironmentByte)
    return opened;
  SealedHeader header{};
  std::copy_n(container.begin(), kSealedHeaderSize, header.begin());
  const SealedHeaderFields fields = ReadSealedHeader(header);
  if (!fields.MagicMatches) return opened;
  if (!AcceptedParameters(fields.Parameters)) {
    opened.Finding = SealedFinding::kRefused;
    return opened;
  }
  const SealedKeys* keys = keysFor(fields.SaltBytes, fields.Parameters.Cost());
  if (keys == nullptr) {
    opened.Finding = SealedFinding::kNoMemory;
    return opened;
  }
  SealedOpener opener;
  if (!opener.Start(*keys, header)) {
    opened.Finding = SealedFinding::kWrongPassword;
    return opened;
  }
  // Set ahead of the name and the body so that the early returns below report it; only an intact
  // body replaces it.
  opened.Finding = SealedFinding::kAltered;
  SpanSource source(container.subspan(kSealedHeaderSize));
  std::array<uint8_t, kNameMessageSize> nameMessage{};
  if (source(nameMessage) != kNameMessageSize) return opened;
  const std::optional<std::string> name = opener.OpenName(nameMessage);
  if (!name) return opened;
  opened.Name = *name;
  SealedChunkBuffers buffers;
  // `source` goes in by reference and continues right behind the name message. Chunks that opened
  // before a failure stay in Plain, so a caller must look at Finding before using them.
  const OpenedBody body = OpenChunks(
      opener, buffers, source,
      [&](std::span<const uint8_t> bytes) {
        opened.Plain.insert(opened.Plain.end(), bytes.begin(), bytes.end());
      },
      [] { return false; });
  if (body == OpenedBody::kIntact) opened.Finding = SealedFinding::kIntact;
  return opened;
}

}  // namespace wex
