#pragma once
// Wall time and processor time of one measured stretch, and the bare chain's timing over as
// many steps as a run makes, for the benchmarks that set runs beside the chain.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "bench/bare_chain.h"

namespace wex::bench {

struct Timing {
  double wall = 0;
  double processor = 0;  // user and kernel, of the whole process
};

template <class Work>
Timing Time(Work work) {
  using Clock = std::chrono::steady_clock;
  const std::clock_t cpuStart = std::clock();
  const Clock::time_point start = Clock::now();
  work();
  return {std::chrono::duration<double>(Clock::now() - start).count(),
          double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

inline Timing Faster(Timing a, Timing b) {
  return {std::min(a.wall, b.wall), std::min(a.processor, b.processor)};
}

// While it lives, this process, and every process it starts, runs on the processor it is on
// now: the chain and the runs it is set beside are timed on the same one, and no run moves
// to another halfway.
class PinnedToOneProcessor {
 public:
  PinnedToOneProcessor() {
    pinned_ = sched_getaffinity(0, sizeof before_, &before_) == 0 && sched_getcpu() >= 0;
    if (!pinned_) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~PinnedToOneProcessor() {
    if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
  }
  PinnedToOneProcessor(const PinnedToOneProcessor&) = delete;
  PinnedToOneProcessor& operator=(const PinnedToOneProcessor&) = delete;

 private:
  cpu_set_t before_{};
  bool pinned_ = false;
};

// A machine shared with other work slows a stretch now and then, by as much as half again,
// never speeds one up: the works compared are timed in turn, round after round, and the
// least time of each counts.
inline constexpr int kRounds = 5;

class BestTiming {
 public:
  void Take(const Timing& t) {
    best_ = taken_ ? Faster(best_, t) : t;
    taken_ = true;
  }
  const Timing& Get() const { return best_; }

 private:
  Timing best_;
  bool taken_ = false;
};

// Where the chains start: any generator value does, the time of a step does not depend on it.
inline constexpr long double kChainStart = 0x1.21fb54p-3L;

// A run of `bytes` body bytes makes bytes + 35 steps at most (header rounds, check bytes,
// checksum).
template <class Chain>
Timing ChainTiming(long double start, int64_t bytes, Chain chain) {
  return Time([&] {
    const long double x = chain(start, bytes + 35);
    benchmark::DoNotOptimize(x);
  });
}

}  // namespace wex::bench
