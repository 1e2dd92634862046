// wexpro's batch run without a terminal beside the windowed batch run, side by side in one
// benchmark: the built program encodes and decodes a 256 MiB file once with standard input
// from /dev/null (no screen) and once on a pseudo terminal made by script(1) (the windowed
// batch with its progress windows). Both run in a session of their own (setsid, as script
// does), so that the scheduler treats them alike on a busy machine. Each pair runs in every
// round (bench::kRounds), alternating, and the fastest of each counts; the ratios
// windowed / headless of the elapsed and of the processor time are reported as counters
// (above 1: the run without a screen is faster). Beside them, each run against the fastest
// bare keystream chain over as many steps, taken at the start of each round (the fastest
// counts), in processor time (the windowed run's includes script(1)'s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/run_timing.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kSize = std::size_t{256} << 20;

class ProgramWorld {
 public:
  ProgramWorld() {
    dir_ = fs::temp_directory_path() / ("wexbench-headless-" + std::to_string(std::random_device{}()));
    fs::create_directory(dir_);
    std::mt19937_64 random(42);
    std::string block(std::size_t{1} << 20, '\0');
    std::ofstream out(dir_ / "big", std::ios::binary);
    for (std::size_t done = 0; done < kSize; done += block.size()) {
      for (std::size_t i = 0; i < block.size(); i += 8) {
        const uint64_t v = random();
        for (int k = 0; k < 8; ++k) block[i + std::size_t(k)] = char(v >> (8 * k));
      }
      out.write(block.data(), std::streamsize(block.size()));
    }
  }
  ~ProgramWorld() { fs::remove_all(dir_); }

  struct Times {
    double elapsed = -1.0;
    double processor = -1.0;  // user and system time of the program and its helpers
  };

  // One run of wexpro with `options` writing `output` (removed first, so that no question
  // stops the windowed run); windowed on a pseudo terminal of 80 x 25.
  Times Run(const std::string& options, const std::string& output, bool windowed) const {
    fs::remove(dir_ / output);
    const std::string program = std::string(WEX_PROGRAM_DIR) + "/wexpro";
    std::string command = "'" + program + "' " + options + " -pbench";
    if (windowed)
      command = "stty rows 25 cols 80 2>/dev/null; TERM=xterm script -qec \"" + command +
                "\" /dev/null </dev/null >/dev/null 2>&1";
    else
      command = "setsid -w " + command + " </dev/null >/dev/null";
    command = "cd '" + dir_.string() + "' && " + command;
    const double cpuBefore = ChildProcessorSeconds();
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    Times times;
    if (status != 0) return times;
    times.elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    times.processor = ChildProcessorSeconds() - cpuBefore;
    return times;
  }
  static double ChildProcessorSeconds() {
    struct rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  bool Same(const std::string& a, const std::string& b) const {
    return fs::file_size(dir_ / a) == fs::file_size(dir_ / b);
  }

 private:
  fs::path dir_;
};

// The faster of each kind of run over the rounds.
struct Best {
  double elapsed = 1e9;
  double processor = 1e9;
  bool Take(const ProgramWorld::Times& t) {
    if (t.elapsed < 0) return false;
    elapsed = std::min(elapsed, t.elapsed);
    processor = std::min(processor, t.processor);
    return true;
  }
};

void BM_HeadlessBesideWindowedBatch(benchmark::State& state) {
  ProgramWorld world;
  // The programs run on this process's processor, where the chain runs.
  const bench::PinnedToOneProcessor pinned;
  for (auto _ : state) {
    Best headlessEncode, windowedEncode, headlessDecode, windowedDecode;
    bench::BestTiming chainTimings;
    for (int round = 0; round < bench::kRounds; ++round) {
      chainTimings.Take(
          bench::ChainTiming(bench::kChainStart, int64_t(kSize), bench::FastestBareChain));
      const bool ran = headlessEncode.Take(world.Run("-c -obig -yh.wex", "h.wex", false)) &&
                       windowedEncode.Take(world.Run("-c -obig -yw.wex", "w.wex", true)) &&
                       headlessDecode.Take(world.Run("-d -yh.wex -eh.back", "h.back", false)) &&
                       windowedDecode.Take(world.Run("-d -yw.wex -ew.back", "w.back", true));
      if (!ran || !world.Same("h.back", "w.back")) {
        state.SkipWithError("a run failed");
        return;
      }
    }
    const bench::Timing chain = chainTimings.Get();
    // In processor time: the runs have sessions of their own, which a busy machine's
    // scheduler serves apart from this process.
    state.counters["headless_encode_chain_ratio"] = chain.processor / headlessEncode.processor;
    state.counters["headless_decode_chain_ratio"] = chain.processor / headlessDecode.processor;
    state.counters["windowed_encode_chain_ratio"] = chain.processor / windowedEncode.processor;
    state.counters["windowed_decode_chain_ratio"] = chain.processor / windowedDecode.processor;
    const double mib = double(kSize >> 20);
    state.counters["headless_encode_MiBps"] = mib / headlessEncode.elapsed;
    state.counters["windowed_encode_MiBps"] = mib / windowedEncode.elapsed;
    state.counters["encode_ratio"] = windowedEncode.elapsed / headlessEncode.elapsed;
    state.counters["encode_cpu_ratio"] = windowedEncode.processor / headlessEncode.processor;
    state.counters["headless_decode_MiBps"] = mib / headlessDecode.elapsed;
    state.counters["windowed_decode_MiBps"] = mib / windowedDecode.elapsed;
    state.counters["decode_ratio"] = windowedDecode.elapsed / headlessDecode.elapsed;
    state.counters["decode_cpu_ratio"] = windowedDecode.processor / headlessDecode.processor;
  }
}
BENCHMARK(BM_HeadlessBesideWindowedBatch)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wex
