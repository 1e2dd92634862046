#include "fuzz/checks/decoded_key_backend.h"

#include <algorithm>
#include <limits>

namespace wex::fuzz {

DecodedKeyBackend::DecodedKeyBackend(std::span<const uint8_t> input,
                                     std::vector<InputEvent> closing, bool refuseChildPrograms)
    : chunks_(TerminalChunks(input)),
      closing_(std::move(closing)),
      refuseChildPrograms_(refuseChildPrograms) {}

std::optional<InputEvent> DecodedKeyBackend::WaitInput(int timeoutMs) {
  const int64_t deadline =
      timeoutMs < 0 ? std::numeric_limits<int64_t>::max() : now_ + timeoutMs;
  for (;;) {
    if (std::optional<InputEvent> event = decoder_.Next()) return event;
    const int64_t escapeEnd = lastByte_ + KeyDecoder::kEscapeDelayMs;
    const int64_t arrival = inputUsedUp() ? std::numeric_limits<int64_t>::max()
                                          : lastArrival_ + chunks_[next_].StepMs;
    // A held ESC is given up when the delay passes before more bytes come, as the real
    // backend does when it looks at the clock.
    if (decoder_.waiting() && escapeEnd <= std::min(arrival, deadline)) {
      now_ = std::max(now_, escapeEnd);
      decoder_.Expire(now_);
      continue;
    }
    if (!inputUsedUp() && arrival <= deadline) {
      now_ = std::max(now_, arrival);
      if (decoder_.waiting() && now_ - lastByte_ >= KeyDecoder::kEscapeDelayMs)
        decoder_.Expire(lastByte_ + KeyDecoder::kEscapeDelayMs);
      decoder_.Feed(chunks_[next_].Bytes, now_);
      lastArrival_ = arrival;
      lastByte_ = now_;
      ++next_;
      continue;
    }
    if (inputUsedUp()) return Closing(timeoutMs);
    // Nothing arrives within the limit: the clock runs to it (a look takes a millisecond).
    now_ = timeoutMs == 0 ? now_ + 1 : deadline;
    return std::nullopt;
  }
}

std::optional<InputEvent> DecodedKeyBackend::Closing(int timeoutMs) {
  if (timeoutMs == 0) {
    if (++emptyLooks_ > kLookLimit) throw SessionStuck();
    ++now_;
    return std::nullopt;
  }
  if (closing_.empty() || closingGiven_ >= kClosingLimit) throw SessionStuck();
  return closing_[std::size_t(closingGiven_++) % closing_.size()];
}

void DecodedKeyBackend::Suspend() {
  if (refuseChildPrograms_) throw ChildProgramRefused();
  suspended_ = true;
  ++suspends_;
}

}  // namespace wex::fuzz
