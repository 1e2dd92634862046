// The text edition's encode run on a 64 MiB file, wexlite87 (Extended) and wexlite (Real48),
// beside the full edition's EncodeFile on the same file: the throughputs side by side. Then
// wexlite87's encode and decode of a 256 MiB file against the fastest bare chain, and
// wexlite's time per byte against wexlite87's, encode and decode, as ratios, each from the
// best of a few rounds in turn.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/key_setup.h"
#include "engine/runs/encode_file.h"
#include "engine/runs/file_buffers.h"
#include "engine/runs/os_file_system.h"
#include "engine/runs/run_context.h"
#include "engine/runs/run_counters.h"
#include "engine/runs/run_shell.h"
#include "engine/runs/source_eraser.h"
#include "bench/run_timing.h"
#include "lite/decode_screen.h"
#include "lite/encode_screen.h"
#include "lite/os_lite_system.h"
#include "platform/input/keyboard.h"
#include "platform/screen/crt.h"
#include "platform/terminal/scripted_backend.h"

namespace {

namespace fs = std::filesystem;
using namespace wex;

constexpr int64_t kFileSize = int64_t{64} << 20;
constexpr const char* kPassword = "benchmark password";

// The 64 MiB original, made once in a temporary directory.
const fs::path& OriginalFile() {
  static const fs::path path = [] {
    const fs::path dir = fs::temp_directory_path() / "wexbench-lite";
    fs::create_directories(dir);
    const fs::path file = dir / "ORIGINAL.DAT";
    if (!fs::exists(file) || int64_t(fs::file_size(file)) != kFileSize) {
      std::vector<char> block(1 << 20);
      uint32_t x = 12345;
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      for (int64_t done = 0; done < kFileSize; done += int64_t(block.size())) {
        for (char& c : block) c = char((x = x * 1103515245u + 12345u) >> 16);
        out.write(block.data(), std::streamsize(block.size()));
      }
    }
    return file;
  }();
  return path;
}

std::string ContainerName(const char* who) {
  return (OriginalFile().parent_path() / (std::string(who) + ".wex")).string();
}

// One edition's text session on a screen nobody sees, running from `original` to
// `container`, with its cipher; SetKey runs the key setup on the benchmark's password.
template <class R>
struct LiteBench {
  LiteBench(const std::string& original, const std::string& container) {
    session.settings.OriginalName = original;
    session.settings.EncryptedName = container;
  }
  void SetKey(benchmark::State& state) {
    session.settings.Password = kPassword;
    if (SetupKey(cipher, session.settings) != KeySetupResult::kKeySet) state.SkipWithError("key");
  }

  VideoBuffer screen;
  ScriptedBackend backend{screen};
  Keyboard keyboard{backend};
  Crt crt{screen, keyboard, backend};
  OsLiteSystem system;
  LiteSession session{kLiteEdition<R>, crt, system};
  CipherState<R> cipher;
};

template <class R>
void BM_LiteEncode(benchmark::State& state, const char* who) {
  LiteBench<R> lite(OriginalFile().string(), ContainerName(who));
  for (auto _ : state) {
    lite.SetKey(state);
    if (!EncodeContainer(lite.session, lite.cipher).empty()) state.SkipWithError("encode failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  fs::remove(lite.session.settings.EncryptedName);
}

// The full edition's shell for a run without a screen.
class BenchShell : public RunShell {
 public:
  uint16_t ConfirmOverwrite(const std::string&) override { return cmOK; }
  int CheckDistinctFiles(const std::string&, const std::string&) override { return 0; }
  void ReportOpenError(const std::string&, int) override {}
  uint16_t MessageBox(const std::string&, uint16_t) override { return cmOK; }
  uint16_t MessageBoxRect(const RunRect&, const std::string&, uint16_t) override { return cmOK; }
  void InsertProgressWindow(ProgressWindow) override {}
  void DeleteProgressWindow(ProgressWindow) override {}
  void PutBarCells(int, int, int) override {}
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return 0; }
  void BlankPasswordEntry() override {}
  void FatalIoError(const IoFailure&) override {}
};
class NoErase : public SourceEraser {
 public:
  EraseResult EraseFile(const std::string&, ErasedFileKind, std::unique_ptr<FileHandle> file,
                        const FileIdentity&) override {
    if (file) file->Close();
    return EraseResult::kNotAsked;
  }
};

void BM_WexproEncode(benchmark::State& state) {
  JobSettings settings;
  CipherState<Extended> cipher;
  auto readBuffer = std::make_unique<FileBuffer>();
  auto writeBuffer = std::make_unique<FileBuffer>();
  RunCounters counters;
  BenchShell shell;
  OsFileSystem files;
  NoErase eraser;
  RunContext context{settings, cipher, *readBuffer, *writeBuffer, counters, shell, files, eraser};
  settings.OriginalName = OriginalFile().string();
  settings.EncryptedName = ContainerName("wexpro");
  for (auto _ : state) {
    settings.Password = kPassword;
    if (SetupKey(cipher, settings) != KeySetupResult::kKeySet) state.SkipWithError("key");
    if (EncodeFile(context) != RunOutcome::kCompleted) state.SkipWithError("encode failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  fs::remove(settings.EncryptedName);
}

// Side by side in one run, each a few whole encodes of the 64 MiB file.
BENCHMARK(BM_WexproEncode)->Name("LiteEncode64MiB/wexpro")->Unit(benchmark::kMillisecond)->MinTime(2);
void BM_Wexlite87Encode(benchmark::State& state) { BM_LiteEncode<Extended>(state, "wexlite87"); }
void BM_WexliteEncode(benchmark::State& state) { BM_LiteEncode<Real48>(state, "wexlite"); }
BENCHMARK(BM_Wexlite87Encode)->Name("LiteEncode64MiB/wexlite87")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WexliteEncode)->Name("LiteEncode64MiB/wexlite")->Unit(benchmark::kMillisecond)->MinTime(2);

// One edition's encode and then decode of `original`: the container beside it, the decoded
// file (under the stored name, in the container's directory) in a directory of its own.
struct LiteRunTimings {
  bench::Timing encode;
  bench::Timing decode;
};

template <class R>
LiteRunTimings TimeLiteRuns(benchmark::State& state, const fs::path& original) {
  const fs::path out = original.parent_path() / "decoded";
  fs::create_directories(out);
  LiteBench<R> lite(original.string(), (out / "LITE.WEX").string());
  LiteRunTimings t;
  lite.SetKey(state);
  t.encode = bench::Time([&] {
    if (!EncodeContainer(lite.session, lite.cipher).empty()) state.SkipWithError("encode failed");
  });
  lite.SetKey(state);
  std::string failure;
  t.decode = bench::Time([&] {
    const std::optional<int> result = DecodeContainer(lite.session, lite.cipher, failure);
    if (!result || *result != 0) state.SkipWithError("decode failed");
  });
  fs::remove_all(out);
  return t;
}

// A 256 MiB original of its own, removed afterwards.
fs::path MakeLargeOriginal() {
  const fs::path dir = fs::temp_directory_path() / "wexbench-lite-large";
  fs::create_directories(dir);
  const fs::path file = dir / "ORIGINAL.DAT";
  std::vector<char> block(1 << 20);
  uint32_t x = 54321;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (int64_t done = 0; done < (int64_t{256} << 20); done += int64_t(block.size())) {
    for (char& c : block) c = char((x = x * 1103515245u + 12345u) >> 16);
    out.write(block.data(), std::streamsize(block.size()));
  }
  return file;
}

// wexlite87 against the fastest bare chain, in processor time (wall time beside it): the
// chain and the runs in turn over the rounds, the best of each counting.
void BM_Wexlite87AgainstTheChain(benchmark::State& state) {
  const fs::path original = MakeLargeOriginal();
  const int64_t size = int64_t{256} << 20;
  const bench::PinnedToOneProcessor pinned;
  for (auto _ : state) {
    bench::BestTiming chain, encode, decode;
    for (int round = 0; round < bench::kRounds; ++round) {
      chain.Take(bench::ChainTiming(bench::kChainStart, size, bench::FastestBareChain));
      const LiteRunTimings t = TimeLiteRuns<Extended>(state, original);
      encode.Take(t.encode);
      decode.Take(t.decode);
    }
    state.counters["encode_ratio"] = chain.Get().processor / encode.Get().processor;
    state.counters["decode_ratio"] = chain.Get().processor / decode.Get().processor;
    state.counters["encode_ratio_wall"] = chain.Get().wall / encode.Get().wall;
    state.counters["decode_ratio_wall"] = chain.Get().wall / decode.Get().wall;
  }
  fs::remove_all(original.parent_path());
}
BENCHMARK(BM_Wexlite87AgainstTheChain)->Name("LiteRuns256MiB/wexlite87_against_chain")->Iterations(1)->Unit(benchmark::kSecond);

// wexlite's time per byte over wexlite87's, on the 64 MiB original, the two in turn over
// the rounds.
void BM_WexliteAgainstWexlite87(benchmark::State& state) {
  const bench::PinnedToOneProcessor pinned;
  for (auto _ : state) {
    bench::BestTiming x87Encode, x87Decode, softEncode, softDecode;
    for (int round = 0; round < bench::kRounds; ++round) {
      const LiteRunTimings x87 = TimeLiteRuns<Extended>(state, OriginalFile());
      const LiteRunTimings soft = TimeLiteRuns<Real48>(state, OriginalFile());
      x87Encode.Take(x87.encode);
      x87Decode.Take(x87.decode);
      softEncode.Take(soft.encode);
      softDecode.Take(soft.decode);
    }
    state.counters["encode_time_ratio"] = softEncode.Get().processor / x87Encode.Get().processor;
    state.counters["decode_time_ratio"] = softDecode.Get().processor / x87Decode.Get().processor;
  }
}
BENCHMARK(BM_WexliteAgainstWexlite87)->Name("LiteRuns64MiB/wexlite_over_wexlite87")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
