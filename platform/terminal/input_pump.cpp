/*
 * Runs a reader thread that polls the terminal beside a stop pipe, queues what it reads under a
 * mutex and wakes the program through a notify pipe. The stop pipe lasts for one run of the
 * thread; the notify pipe and the queue outlive Stop(), so a later Start() carries on with both.
 */
#include "platform/terminal/input_pump.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace wex {

namespace {

void ClosePair(int (&fds)[2]) {
  for (int& fd : fds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace

InputPump::~InputPump() {
  Stop();
  ClosePair(notify_);
}

int64_t InputPump::NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool InputPump::Start(int fd) {
  if (running()) return true;
  if (notify_[0] < 0 && ::pipe2(notify_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  if (::pipe2(stop_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  // Signals are the program thread's business: the reader blocks them all.
  sigset_t all, old;
  sigfillset(&all);
  // A new thread inherits its creator's mask, so signals are blocked before it exists and restored
  // here afterwards, also on failure.
  pthread_sigmask(SIG_SETMASK, &all, &old);
  try {
    thread_ = std::thread([this, fd] { Run(fd); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ClosePair(stop_);
    return false;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return true;
}

void InputPump::Stop() {
  if (running()) {
    const char b = 's';
    while (::write(stop_[1], &b, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  // Closed only after the join, since the thread polls this pipe until it returns.
  ClosePair(stop_);
}

void InputPump::Run(int fd) {
  char bytes[512];
  for (;;) {
    struct pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Push(Chunk{{}, NowMs(), true});
      return;
    }
    // Checked before the terminal, so input that is ready at the same moment stays unread for the
    // child.
    if (fds[1].revents) return;
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    if (n > 0) {
      Push(Chunk{std::string(bytes, std::size_t(n)), NowMs(), false});
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // End of input or a lasting error: the thread returns but stays joinable, so running() holds
    // until Stop().
    Push(Chunk{{}, NowMs(), true});
    return;
  }
}

void InputPump::Push(Chunk chunk) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    chunks_.push_back(std::move(chunk));
  }
  const char b = 'k';
  const ssize_t n = ::write(notify_[1], &b, 1);  // a full pipe already says "waiting"
  (void)n;
}

std::deque<InputPump::Chunk> InputPump::Take() {
  char drain[64];
  // Emptied before the queue is taken: a chunk pushed in between costs at most one empty Take(),
  // while the reverse order could swallow its wake-up.
  while (::read(notify_[0], drain, sizeof drain) > 0) {
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(chunks_, {});
}

}  // namespace wex
