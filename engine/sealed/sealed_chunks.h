#pragma once
// The body of a sealed container, for any run: chunks read from a source, sealed or opened,
// and handed to a sink. Each run brings its own file access, progress and way of stopping:
//   read(std::span<uint8_t>) -> std::size_t  fills the span; fewer bytes only at the end
//   write(std::span<const uint8_t>)           takes the bytes of one chunk
//   stopped() -> bool                          true once the run must end (an abort, a
//                                              failure it has noted)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/sealed/sealed_stream.h"

namespace wex {

// One chunk's plain and sealed bytes, allocated once per run.
struct SealedChunkBuffers {
  std::unique_ptr<uint8_t[]> Plain = std::make_unique<uint8_t[]>(kSealedChunkSize);
  std::unique_ptr<uint8_t[]> Sealed = std::make_unique<uint8_t[]>(kSealedChunkMessageSize);
  std::span<uint8_t> PlainBytes() { return {Plain.get(), kSealedChunkSize}; }
  std::span<uint8_t> SealedBytes() { return {Sealed.get(), kSealedChunkMessageSize}; }
};

// Seals everything the source gives: whole chunks, then the rest (possibly nothing) as the
// final chunk. False when the run stopped before the final chunk was written.
template <class Read, class Write, class Stopped>
bool SealChunks(SealedSealer& sealer, SealedChunkBuffers& buffers, Read&& read, Write&& write,
                Stopped&& stopped) {
  for (;;) {
    const std::size_t n = read(buffers.PlainBytes());
    if (stopped()) return false;
    const bool final = n < kSealedChunkSize;
    sealer.SealChunk(buffers.PlainBytes().first(n), final, buffers.Sealed.get());
    write(std::span<const uint8_t>(buffers.Sealed.get(), n + kSealOverhead));
    if (stopped()) return false;
    if (final) return true;
  }
}

enum class OpenedBody {
  kIntact,   // every chunk opened, the final one last, the end of the file right behind it
  kAltered,  // a chunk failed, the final one is missing, or bytes follow it
  kStopped,  // the run stopped first
};

// Opens chunk after chunk; only bytes of a chunk that opened reach the sink.
template <class Read, class Write, class Stopped>
OpenedBody OpenChunks(SealedOpener& opener, SealedChunkBuffers& buffers, Read&& read,
                      Write&& write, Stopped&& stopped) {
  for (;;) {
    const std::size_t n = read(buffers.SealedBytes());
    if (stopped()) return OpenedBody::kStopped;
    std::size_t got = 0;
    const ChunkFinding finding =
        opener.OpenChunk(buffers.SealedBytes().first(n), buffers.Plain.get(), got);
    if (finding == ChunkFinding::kFailed) return OpenedBody::kAltered;
    write(std::span<const uint8_t>(buffers.Plain.get(), got));
    if (stopped()) return OpenedBody::kStopped;
    if (finding == ChunkFinding::kFinal) {
      uint8_t after = 0;
      const std::size_t more = read(std::span<uint8_t>(&after, 1));
      if (stopped()) return OpenedBody::kStopped;
      return more == 0 ? OpenedBody::kIntact : OpenedBody::kAltered;
    }
  }
}

}  // namespace wex
