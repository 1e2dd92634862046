#pragma once
// The body loop of the encode and decode runs: for ByteCounter := 1 to ByteTotal, one byte
// read, transformed, written, and AdvanceProgress. ESC (which sets ByteCounter to
// ByteTotal) ends it after the current byte. A stream, whose ByteTotal is kStreamByteTotal,
// ends it when it ends.
//
// The bytes go in blocks that need neither a refill, a flush nor a bar cell until their last
// byte, each handed to the transform at once: then the per-byte work has no call in it, and
// the keystream generator stays in a register for the whole block (keystream_block.h).
// Refills, flushes and the progress step still come after exactly the byte they follow in
// a byte-by-byte loop.
#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/job_settings.h"
#include "engine/runs/advance_progress.h"
#include "engine/runs/byte_reader.h"
#include "engine/runs/byte_writer.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_shell.h"

namespace wex {

// The ByteTotal of a run that reads a stream: more than any stream holds, and far enough
// from the end of the range that the progress step's thresholds never overflow.
inline constexpr int64_t kStreamByteTotal = INT64_MAX / 4;

// `transform(in, out)` turns the bytes read, `in`, into as many bytes to write at `out`.
template <class Transform>
void RunBodyLoop(RunCounters& counters, JobSettings& settings, RunShell& shell,
                 ByteReader& reader, ByteWriter& writer, Transform&& transform) {
  for (counters.ByteCounter = 1; counters.ByteCounter <= counters.ByteTotal;
       ++counters.ByteCounter) {
    const int64_t first = counters.ByteCounter;
    const std::span<const uint8_t> in = reader.Waiting();
    if (in.empty()) {
      // A stream ends the body when it ends.
      if (reader.BodyDone()) break;
      // Nothing left in the file: a run never asks for more body bytes than its file holds,
      // but if it did, the reader answers byte by byte without leaving its buffer.
      const uint8_t b = reader.ReadNextByte();
      uint8_t out = 0;
      transform(std::span<const uint8_t>(&b, 1), &out);
      writer.WriteNextByte(out);
    } else {
      const std::span<uint8_t> out = writer.Space();
      // AdvanceProgress acts after the first byte that passes NextThreshold.
      const int64_t toCell = std::max<int64_t>(0, counters.NextThreshold + 1 - first) + 1;
      const int64_t n = std::min({counters.ByteTotal - first + 1, int64_t(in.size()),
                                  int64_t(out.size()), toCell});
      transform(in.first(std::size_t(n)), out.data());
      reader.Take(std::size_t(n));
      writer.Put(std::size_t(n));
      counters.ByteCounter = first + n - 1;
    }
    AdvanceProgress(counters, settings, shell);
  }
}

}  // namespace wex
