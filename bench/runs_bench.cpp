// The full edition's runs on large files, each beside its yardstick measured in the same
// benchmark: EncodeFile and DecodeFile of a 256 MiB file (bar cells drawn into the screen
// buffer) against the fastest bare keystream chain over the same number of steps (and
// against the chain that takes its integer part through a 64-bit integer), timed in turn
// over a few rounds, the best of each counting; the peak memory
// of a 256 MiB run against a 1 MiB run; and the DoD erase of a 256 MiB file against
// `shred -n 7` on the same file. The ratios are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bare_chain.h"
#include "bench/bench_world.h"
#include "bench/run_timing.h"
#include "engine/key_setup.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "engine/runs/io_failure.h"
#include "engine/runs/os_file_system.h"
#include "engine/runs/run_context.h"
#include "erase/erase_file.h"
#include "platform/screen/video_buffer.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::BenchWorld;
using bench::kLargeSize;
using bench::kMiB;
using bench::MiBPerSecond;
using bench::PeakMemoryKiB;
using bench::ResetPeakMemory;
using bench::Seconds;

// The process's processor time in the kernel so far, in seconds (/proc/self/stat, field 15).
double KernelSeconds() {
  std::ifstream stat("/proc/self/stat");
  std::string field;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i == 15) return std::stod(field) / 100.0;
  }
  return 0;
}

using bench::BestTiming;
using bench::ChainTiming;
using bench::kChainStart;
using bench::Time;
using bench::Timing;

// One kind of run over the rounds: its best timing, and the kernel's share of the run that
// took the least processor time.
class RunTimings {
 public:
  template <class Run>
  bool Take(Run run) {
    const double kernelBefore = KernelSeconds();
    bool completed = false;
    const Timing t = Time([&] { completed = run() == RunOutcome::kCompleted; });
    const double kernel = KernelSeconds() - kernelBefore;
    if (!taken_ || t.processor < best_.Get().processor) kernelShare_ = kernel / t.processor;
    taken_ = true;
    best_.Take(t);
    return completed;
  }
  const Timing& Best() const { return best_.Get(); }
  double KernelShare() const { return kernelShare_; }

 private:
  BestTiming best_;
  double kernelShare_ = 0;
  bool taken_ = false;
};

// Each run's ratio to the fastest bare chain over as many steps, and to the Int-based one.
// The ratios count processor time, so that the time slices of other work on the machine do
// not count against a run; the wall-time ratio stands beside them.
void ReportRun(benchmark::State& state, const std::string& n, const RunTimings& run,
               const Timing& fastest, const Timing& intChain) {
  state.counters[n + "_MiBps"] = MiBPerSecond(kLargeSize, run.Best().processor);
  state.counters[n + "_ratio"] = fastest.processor / run.Best().processor;
  state.counters[n + "_ratio_wall"] = fastest.wall / run.Best().wall;
  state.counters[n + "_ratio_to_int_chain"] = intChain.processor / run.Best().processor;
  state.counters[n + "_kernel_share"] = run.KernelShare();
}

// The chains, the encode run and the decode run in turn, round after round.
void BM_RunsAgainstTheKeystreamChain(benchmark::State& state) {
  BenchWorld world;
  world.MakeFile(world.settings.OriginalName, kLargeSize);
  const bench::PinnedToOneProcessor pinned;
  for (auto _ : state) {
    BestTiming fastest, intChain;
    RunTimings encode, decode;
    for (int round = 0; round < bench::kRounds; ++round) {
      fastest.Take(ChainTiming(kChainStart, kLargeSize, bench::FastestBareChain));
      // Every run makes a new file: one that replaces a file forces its data to the disk.
      fs::remove(world.settings.EncryptedName);
      fs::remove(world.settings.DecryptedName);
      if (!encode.Take([&] { return EncodeFile(world.context); }) ||
          !decode.Take([&] { return DecodeFile(world.context); })) {
        state.SkipWithError("a run failed");
        return;
      }
      intChain.Take(ChainTiming(kChainStart, kLargeSize, bench::IntBareChain));
    }
    state.counters["chain_MiBps"] = MiBPerSecond(kLargeSize, fastest.Get().processor);
    ReportRun(state, "encode", encode, fastest.Get(), intChain.Get());
    ReportRun(state, "decode", decode, fastest.Get(), intChain.Get());
  }
}
BENCHMARK(BM_RunsAgainstTheKeystreamChain)->Iterations(1)->Unit(benchmark::kSecond);

double PeakOfRuns(BenchWorld& world, int64_t size) {
  world.MakeFile(world.settings.OriginalName, size);
  ResetPeakMemory();
  const bool ok = EncodeFile(world.context) == RunOutcome::kCompleted &&
                  DecodeFile(world.context) == RunOutcome::kCompleted;
  const double peak = PeakMemoryKiB();
  return ok ? peak : -1;
}

void BM_PeakMemoryOfRuns(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) {
    const double small = PeakOfRuns(world, kMiB);
    const double large = PeakOfRuns(world, kLargeSize);
    if (small < 0 || large < 0) state.SkipWithError("a run failed or VmHWM is not readable");
    state.counters["peak_1MiB_KiB"] = small;
    state.counters["peak_256MiB_KiB"] = large;
    state.counters["peak_difference_KiB"] = large - small;
  }
}
BENCHMARK(BM_PeakMemoryOfRuns)->Iterations(1)->Unit(benchmark::kSecond);

void BM_DodEraseAgainstShred(benchmark::State& state) {
  BenchWorld world;
  const std::string victim = world.Path("VICTIM.BIN");
  world.settings.EraseSource = true;
  world.settings.EraseMethod = kEraseDod;
  const std::string shred = "shred -n 7 '" + victim + "'";
  for (auto _ : state) {
    // Two rounds each, alternating; the faster of each counts.
    double erase = 1e30, shredSeconds = 1e30;
    for (int round = 0; round < 2; ++round) {
      world.MakeFile(victim, kLargeSize);
      Clock::time_point start = Clock::now();
      world.eraser.EraseNamedFile(victim, ErasedFileKind::kOriginal);
      erase = std::min(erase, Seconds(start));
      if (fs::exists(victim)) state.SkipWithError("the erase left the file");

      world.MakeFile(victim, kLargeSize);
      start = Clock::now();
      if (std::system(shred.c_str()) != 0) state.SkipWithError("shred failed");
      shredSeconds = std::min(shredSeconds, Seconds(start));
      fs::remove(victim);
    }
    state.counters["dod_erase_MiBps"] = MiBPerSecond(kLargeSize, erase);
    state.counters["shred_n7_MiBps"] = MiBPerSecond(kLargeSize, shredSeconds);
    state.counters["erase_ratio"] = shredSeconds / erase;
  }
}
BENCHMARK(BM_DodEraseAgainstShred)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wex
