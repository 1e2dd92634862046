// The text edition's encode run on a 64 MiB file, wexlite87 (Extended) and wexlite (Real48),
// beside the full edition's EncodeFile on the same file: the throughputs side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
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

template <class R>
void BM_LiteEncode(benchmark::State& state, const char* who) {
  VideoBuffer screen;
  ScriptedBackend backend(screen);
  Keyboard keyboard(backend);
  Crt crt(screen, keyboard, backend);
  OsLiteSystem system;
  LiteSession session(kLiteEdition<R>, crt, system);
  session.settings.OriginalName = OriginalFile().string();
  session.settings.EncryptedName = ContainerName(who);
  CipherState<R> cipher;
  for (auto _ : state) {
    session.settings.Password = kPassword;
    if (SetupKey(cipher, session.settings) != KeySetupResult::kKeySet) state.SkipWithError("key");
    if (!EncodeContainer(session, cipher).empty()) state.SkipWithError("encode failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  fs::remove(session.settings.EncryptedName);
}

// The full edition's shell for a run without a screen.
class BenchShell : public RunShell {
 public:
  uint16_t ConfirmOverwrite(const std::string&) override { return cmOK; }
  int CheckDistinctFiles(const std::string&, const std::string&) override { return 0; }
  void ReportOpenError(const std::string&) override {}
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

}  // namespace
