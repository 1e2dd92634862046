#pragma once
// The world of the runs' benchmarks: a shell nobody watches, the program's single instances
// in a fresh directory, files of pseudo-random bytes, and the process's peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/key_setup.h"
#include "engine/runs/io_failure.h"
#include "engine/runs/os_file_system.h"
#include "engine/runs/run_context.h"
#include "erase/erase_file.h"
#include "platform/screen/video_buffer.h"

namespace wex::bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr int64_t kMiB = int64_t{1} << 20;
inline constexpr int64_t kLargeSize = 256 * kMiB;

inline double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double MiBPerSecond(int64_t bytes, double seconds) {
  return double(bytes) / double(kMiB) / seconds;
}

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
    // The runs set beside the keystream chain write Wexil 2.1 containers; sealed_bench.cpp
    // has the sealed ones.
    settings.Format = ContainerFormat::kWexil21;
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

// The process's peak resident memory (VmHWM), after it was reset to the current size.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
inline double PeakMemoryKiB() {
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

}  // namespace wex::bench
