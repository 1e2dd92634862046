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

constexpr int64_t kMiB = int64_t{1} << 20;
constexpr int64_t kLargeSize = 256 * kMiB;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double MiBPerSecond(int64_t bytes, double seconds) { return double(bytes) / double(kMiB) / seconds; }

// The shell of a run nobody watches: the bar goes into a screen buffer, no key is
// pressed, every question is answered with its first choice.
class BenchShell : public RunShell {
 public:
  uint16_t ConfirmOverwrite(const std::string&) override { return cmOK; }
  int CheckDistinctFiles(const std::string&, const std::string&) override { return 0; }
  void ReportOpenError(const std::string& name, int) override { Fail("cannot open " + name); }
  uint16_t MessageBox(const std::string&, uint16_t) override { return cmOK; }
  uint16_t MessageBoxRect(const RunRect&, const std::string&, uint16_t) override { return cmOK; }
  void InsertProgressWindow(ProgressWindow) override {}
  void DeleteProgressWindow(ProgressWindow) override {}
  void PutBarCells(int column, int row, int count) override {
    screen_.PutText(column - 1, row - 1, std::string(std::size_t(count), ' '), kBarAttribute);
    benchmark::DoNotOptimize(screen_);
  }
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return 0; }
  void BlankPasswordEntry() override {}
  void FatalIoError(const IoFailure& failure) override { Fail(failure.Message); }

 private:
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "runs benchmark: %s\n", why.c_str());
    std::abort();
  }
  VideoBuffer screen_;
};

// The program's single instances, in a fresh directory that is removed at the end.
class BenchWorld {
 public:
  BenchWorld() {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("wexbench-runs-" + std::to_string(random()));
    fs::create_directory(dir_);
    settings.Password = "benchmark password";
    SetupKey(cipher, settings);
    settings.CommandCount = 1;
    settings.OriginalName = Path("ORIGINAL.BIN");
    settings.EncryptedName = Path("CONTAINER.WEX");
    settings.DecryptedName = Path("DECODED.BIN");
  }
  ~BenchWorld() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A file of pseudo-random bytes, forced to the disk so that no run pays for its writing.
  void MakeFile(const std::string& path, int64_t size) {
    std::vector<uint8_t> chunk(kMiB);
    uint32_t seed = 12345;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int64_t done = 0; done < size; done += kMiB) {
      for (uint8_t& b : chunk) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 23);
      out.write(reinterpret_cast<const char*>(chunk.data()),
                std::streamsize(std::min<int64_t>(kMiB, size - done)));
    }
    out.close();
    std::unique_ptr<FileHandle> file;
    if (files.OpenExisting(path, file) == 0) {
      file->Sync();
      file->Close();
    }
  }

  JobSettings settings;
  CipherState<Extended> cipher;
  std::unique_ptr<FileBuffer> readBuffer = std::make_unique<FileBuffer>();
  std::unique_ptr<FileBuffer> writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  BenchShell shell;
  OsFileSystem files;
  FileEraser eraser{settings, *writeBuffer, counters, shell, files};
  RunContext context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};

 private:
  fs::path dir_;
};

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

// The process's peak resident memory (VmHWM), after it was reset to the current size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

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
