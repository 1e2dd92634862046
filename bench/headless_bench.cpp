// wexpro's batch run without a terminal beside the windowed batch run, side by side in one
// benchmark: the built program encodes and decodes a 256 MiB file once with standard input
// from /dev/null (no screen) and once on a pseudo terminal made by script(1) (the windowed
// batch with its progress windows). Each pair runs twice, alternating, and the faster of
// each counts; the ratios windowed / headless are reported as counters (above 1: the run
// without a screen is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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

  // Seconds of one run of wexpro with `options` writing `output` (removed first, so that
  // no question stops the windowed run); windowed on a pseudo terminal of 80 x 25.
  double Run(const std::string& options, const std::string& output, bool windowed) const {
    fs::remove(dir_ / output);
    const std::string program = std::string(WEX_PROGRAM_DIR) + "/wexpro";
    std::string command = "'" + program + "' " + options + " -pbench";
    if (windowed)
      command = "stty rows 25 cols 80 2>/dev/null; TERM=xterm script -qec \"" + command +
                "\" /dev/null </dev/null >/dev/null 2>&1";
    else
      command += " </dev/null >/dev/null";
    command = "cd '" + dir_.string() + "' && " + command;
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return status == 0 ? seconds : -1.0;
  }
  bool Same(const std::string& a, const std::string& b) const {
    return fs::file_size(dir_ / a) == fs::file_size(dir_ / b);
  }

 private:
  fs::path dir_;
};

void BM_HeadlessBesideWindowedBatch(benchmark::State& state) {
  ProgramWorld world;
  for (auto _ : state) {
    double headlessEncode = 1e9, windowedEncode = 1e9, headlessDecode = 1e9, windowedDecode = 1e9;
    for (int round = 0; round < 2; ++round) {
      const double he = world.Run("-c -obig -yh.wex", "h.wex", false);
      const double we = world.Run("-c -obig -yw.wex", "w.wex", true);
      const double hd = world.Run("-d -yh.wex -eh.back", "h.back", false);
      const double wd = world.Run("-d -yw.wex -ew.back", "w.back", true);
      if (he < 0 || we < 0 || hd < 0 || wd < 0 || !world.Same("h.back", "w.back")) {
        state.SkipWithError("a run failed");
        return;
      }
      headlessEncode = std::min(headlessEncode, he);
      windowedEncode = std::min(windowedEncode, we);
      headlessDecode = std::min(headlessDecode, hd);
      windowedDecode = std::min(windowedDecode, wd);
    }
    const double mib = double(kSize >> 20);
    state.counters["headless_encode_MiBps"] = mib / headlessEncode;
    state.counters["windowed_encode_MiBps"] = mib / windowedEncode;
    state.counters["encode_ratio"] = windowedEncode / headlessEncode;
    state.counters["headless_decode_MiBps"] = mib / headlessDecode;
    state.counters["windowed_decode_MiBps"] = mib / windowedDecode;
    state.counters["decode_ratio"] = windowedDecode / headlessDecode;
  }
}
BENCHMARK(BM_HeadlessBesideWindowedBatch)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wex
