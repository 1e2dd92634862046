/*
 * Feeds the same terminal bytes to the key decoder in three ways and compares the events. The
 * timed run lets the clock move between chunks and is checked for held bytes, too many events and
 * mouse places off the screen. The other two keep the clock still, one in chunks and one in a
 * single piece, and must agree.
 */
#include "fuzz/checks/key_decoder_check.h"

#include <optional>

#include "fuzz/checks/terminal_chunks.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/key_decoder.h"

namespace wex::fuzz {
namespace {

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.key.charCode == b.key.charCode && a.key.scanCode == b.key.scanCode &&
         a.key.shift == b.key.shift && a.mouse == b.mouse;
}

void Drain(KeyDecoder& decoder, std::vector<InputEvent>& events) {
  while (const std::optional<InputEvent> event = decoder.Next()) events.push_back(*event);
}

struct Decoded {
  std::vector<InputEvent> events;
  bool held = false;  // bytes still held after the escape delay at the end
};

// The backend's way: before a chunk, a held ESC whose delay has passed is given up.
Decoded Decode(const std::vector<TerminalChunk>& chunks, bool clockMoves) {
  KeyDecoder decoder;
  Decoded out;
  int64_t now = 1000000;
  int64_t last = now;
  for (const TerminalChunk& chunk : chunks) {
    if (clockMoves) now += chunk.StepMs;
    // With a still clock the difference stays 0, so a sequence cut between chunks is never given
    // up here.
    if (decoder.waiting() && now - last >= KeyDecoder::kEscapeDelayMs) {
      decoder.Expire(now);
      Drain(decoder, out.events);
    }
    decoder.Feed(chunk.Bytes, now);
    last = now;
    Drain(decoder, out.events);
  }
  // The last feed happened at `now`, so a full delay later any ESC still held is due.
  decoder.Expire(now + KeyDecoder::kEscapeDelayMs);
  Drain(decoder, out.events);
  out.held = decoder.waiting();
  return out;
}

bool SameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  // Equal sizes make b[i] valid in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameEvent(a[i], b[i])) return false;
  return true;
}

}  // namespace

std::vector<std::string> CheckKeyDecoder(std::span<const uint8_t> bytes) {
  std::vector<std::string> v;
  const std::vector<TerminalChunk> chunks = TerminalChunks(bytes);
  std::string all;
  for (const TerminalChunk& chunk : chunks) all += chunk.Bytes;

  const Decoded timed = Decode(chunks, true);
  if (timed.held) v.push_back("bytes still held after the escape delay");
  // An event takes at least one byte to make.
  if (timed.events.size() > all.size()) v.push_back("more events than bytes");
  for (const InputEvent& e : timed.events)
    if (e.isMouse() && !VideoBuffer::Contains(e.mouse.x, e.mouse.y))
      v.push_back("a mouse event beside the screen");

  // The timed run is left out of this comparison: ESC and "[A" arriving further apart than the
  // delay rightly decode otherwise than together.
  if (!SameEvents(Decode(chunks, false).events, Decode({TerminalChunk{all, 0}}, false).events))
    v.push_back("chunks arriving at one moment decode otherwise than one piece");
  return v;
}

}  // namespace wex::fuzz
