// Input from the terminal: the bytes the pump read, decoded into keys and mouse events, the
// escape delay, redraw requests, and the keys that leave while the screen does not fit.
#include "platform/terminal/ncurses_backend.h"

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/terminal/ncurses_hold.h"

namespace wex {

namespace {

// The keys that leave a program whose screen does not fit: Ctrl+C, and Alt+X (scan code 45).
constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kAltXScan = 45;

int64_t NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

bool NcursesBackend::TakeInput() {
  for (InputPump::Chunk& chunk : pump_.Take()) {
    if (chunk.hangUp) return false;
    // Bytes held for the rest of a sequence that did not follow within the escape delay
    // were a key of their own when these bytes arrived.
    if (decoder_.waiting() && chunk.arrivedMs - lastByteMs_ >= KeyDecoder::kEscapeDelayMs)
      decoder_.Expire(lastByteMs_ + KeyDecoder::kEscapeDelayMs);
    decoder_.Feed(chunk.bytes, chunk.arrivedMs);
    lastByteMs_ = chunk.arrivedMs;
  }
  return true;
}

const char* NcursesBackend::LeaveKeysText() const {
  return options_.AltXLeavesWhenTooSmall ? kLeaveWithCtrlCOrAltX : kLeaveWithCtrlC;
}

void NcursesBackend::LeaveWhileTooSmall(const InputEvent& event) {
  if (!event.isKey()) return;
  const KeyInput& key = event.key;
  const bool ctrlC = key.charCode == kCtrlC;
  const bool altX = options_.AltXLeavesWhenTooSmall && key.charCode == 0 &&
                    key.scanCode == kAltXScan;
  if (!ctrlC && !altX) return;
  ncurses_hold::RestoreNormally();
  std::exit(ctrlC ? kExitCtrlC : 0);
}

std::optional<InputEvent> NcursesBackend::WaitInput(int timeoutMs) {
  Flush();
  const int64_t start = NowMs();
  for (;;) {
    if (auto e = decoder_.Next()) {
      if (!small_) {
        // The decoder counts terminal rows; the program counts the buffer's.
        if (e->isMouse()) e->mouse.y += firstShownRow_;
        return e;
      }
      // Nothing is shown to act on: the input is dropped, but the program can be left.
      LeaveWhileTooSmall(*e);
      continue;
    }
    const int64_t now = NowMs();
    if (decoder_.waiting() && now - lastByteMs_ >= KeyDecoder::kEscapeDelayMs) {
      decoder_.Expire(now);
      continue;
    }
    int wait = -1;
    if (timeoutMs >= 0) wait = int(std::max<int64_t>(0, start + timeoutMs - now));
    if (decoder_.waiting()) {
      const int escapeWait =
          int(std::max<int64_t>(0, lastByteMs_ + KeyDecoder::kEscapeDelayMs - now));
      wait = wait < 0 ? escapeWait : std::min(wait, escapeWait);
    }
    struct pollfd fds[2] = {{pump_.notifyFd(), POLLIN, 0}, {ncurses_hold::RedrawFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (fds[1].revents & POLLIN) {
      HandleResize();
      Flush();
      if (!small_) return InputEvent{InputKind::Resize, {}, {}};
      continue;
    }
    if (fds[0].revents & POLLIN) {
      if (!TakeInput()) {
        // The terminal has hung up: end as on SIGHUP.
        ncurses_hold::RestoreNormally();
        std::exit(128 + SIGHUP);
      }
      continue;
    }
    if (ready == 0 && !decoder_.waiting() && timeoutMs >= 0 && NowMs() - start >= timeoutMs)
      return std::nullopt;
  }
}

}  // namespace wex
