#pragma once
// A terminal whose input is the bytes of a fuzz input, fed through the key decoder as the
// real backend feeds what the terminal sent: in chunks (terminal_chunks.h), each arriving
// when the clock has moved on by its step, a held ESC given up once the escape delay has
// passed with nothing more. A wait with a time limit lets the clock run to the limit, and
// every look without waiting takes a millisecond.
//
// When the bytes are used up, a look without waiting finds nothing (a run goes on to its
// end), and every wait gets the next of the closing events, over and over: they should end
// the session, as a user who wants to leave would. A session that still waits after
// kClosingLimit of them, or only looks without end, is stuck: SessionStuck is thrown.
//
// The terminal can also refuse to be handed to another program: Suspend then throws
// ChildProgramRefused, so that no program is started from a fuzz input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/checks/terminal_chunks.h"
#include "platform/terminal/backend.h"
#include "platform/screen/video_buffer.h"
#include "platform/terminal/key_decoder.h"

namespace wex::fuzz {

struct SessionStuck {};
struct ChildProgramRefused {};

class DecodedKeyBackend : public Backend {
 public:
  static constexpr int kClosingLimit = 300;
  static constexpr long kLookLimit = 2'000'000;

  DecodedKeyBackend(std::span<const uint8_t> input, std::vector<InputEvent> closing,
                    bool refuseChildPrograms);

  void Flush() override {}
  std::optional<InputEvent> WaitInput(int timeoutMs) override;
  void Bell() override {}
  void Suspend() override;
  void Resume() override { suspended_ = false; }
  bool HasColours() const override { return colours_; }
  int ShownRows() const override { return shownRows_; }
  int64_t ClockMs() const override { return now_; }

  void setHasColours(bool on) { colours_ = on; }
  void setShownRows(int rows) { shownRows_ = rows; }
  // True once every byte of the input has been fed to the decoder.
  bool inputUsedUp() const { return next_ == chunks_.size(); }
  int suspends() const { return suspends_; }

 private:
  std::optional<InputEvent> Closing(int timeoutMs);

  std::vector<TerminalChunk> chunks_;
  std::size_t next_ = 0;
  std::vector<InputEvent> closing_;
  bool refuseChildPrograms_;
  KeyDecoder decoder_;
  int64_t now_ = 1'000'000;
  int64_t lastArrival_ = 1'000'000;
  int64_t lastByte_ = 1'000'000;
  int closingGiven_ = 0;
  long emptyLooks_ = 0;
  bool colours_ = true;
  int shownRows_ = VideoBuffer::kRows;
  bool suspended_ = false;
  int suspends_ = 0;
};

}  // namespace wex::fuzz
