#pragma once
// Reads the terminal's bytes the moment they arrive, on a thread of its own, and keeps
// each chunk with its time of arrival until the program takes it. So a lone ESC is told
// from the start of a sequence by when its bytes came, not by when the program next looked
// at the keyboard: ESC and a key pressed 50 ms later stay two keys even when a run reads
// them together seconds afterwards. The thread does nothing but read; every decision is
// made by the program's own thread. While a child program has the terminal the pump is
// stopped, so that it reads nothing meant for the child.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace wex {

class InputPump {
 public:
  struct Chunk {
    std::string bytes;
    int64_t arrivedMs = 0;
    bool hangUp = false;  // the terminal is gone (end of input or a read error)
  };

  InputPump() = default;
  InputPump(const InputPump&) = delete;
  InputPump& operator=(const InputPump&) = delete;
  ~InputPump();

  // Starts reading `fd`; false when the thread or its pipes cannot be made.
  bool Start(int fd);
  // Stops reading and waits for the thread; what was read stays to be taken.
  void Stop();
  bool running() const { return thread_.joinable(); }

  // Readable whenever chunks are waiting: the program polls it beside its other input.
  int notifyFd() const { return notify_[0]; }
  // Takes every waiting chunk, in order of arrival.
  std::deque<Chunk> Take();

  // The clock of the arrival times (monotonic milliseconds).
  static int64_t NowMs();

 private:
  void Run(int fd);
  void Push(Chunk chunk);

  std::thread thread_;
  std::mutex mutex_;
  std::deque<Chunk> chunks_;
  int notify_[2] = {-1, -1};
  int stop_[2] = {-1, -1};
};

}  // namespace wex
