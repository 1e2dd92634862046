// The sealed runs on a 256 MiB file, each beside its yardstick measured in the same
// benchmark: EncodeFile and DecodeFile file to file, less their key derivation (taken at the
// least cost and measured apart), against libsodium's bare stream over the same bytes in
// memory plus a plain copy of the file through a 64 KiB buffer, timed in turn over a few
// rounds, the best of each counting. Beside them the key derivation's time and memory at the
// programs' two costs, and a decode's peak memory beyond its key, for 1 MiB and 256 MiB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_world.h"
#include "bench/run_timing.h"
#include "engine/runs/decode_file.h"
#include "engine/runs/encode_file.h"
#include "engine/sealed/sealed_chunks.h"
#include "engine/sealed/sealed_keys.h"

namespace wex {
namespace {

namespace fs = std::filesystem;
using bench::BenchWorld;
using bench::BestTiming;
using bench::kLargeSize;
using bench::kMiB;
using bench::MiBPerSecond;
using bench::PeakMemoryKiB;
using bench::ResetPeakMemory;
using bench::Time;
using bench::Timing;

void MakeSealed(BenchWorld& world, SealedKeyCost cost) {
  world.settings.Format = ContainerFormat::kSealed;
  world.context.KeyCosts = {cost, cost};
}

// The bare stream: every chunk of `plain` sealed into one buffer, under keys derived once.
Timing BareStream(const std::vector<uint8_t>& plain, std::vector<uint8_t>& sealed) {
  SealedKeys keys;
  const Salt salt = NewSalt();
  keys.Derive("benchmark password", salt, kLeastKeyCost);
  SealedSealer sealer;
  SealedHeader header{};
  std::array<uint8_t, kNameMessageSize> name{};
  sealer.Start(keys, salt, kLeastKeyCost, "", header, name);
  return Time([&] {
    std::size_t in = 0, out = 0;
    for (;;) {
      const std::size_t n = std::min(kSealedChunkSize, plain.size() - in);
      const bool final = n < kSealedChunkSize;
      sealer.SealChunk(std::span(plain).subspan(in, n), final, sealed.data() + out);
      in += n;
      out += n + kSealOverhead;
      if (final) break;
    }
    benchmark::DoNotOptimize(sealed.data());
  });
}

// A plain copy of the file through a 64 KiB buffer, as any copying program does at least.
Timing PlainCopy(const std::string& from, const std::string& to) {
  return Time([&] {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<char> buffer(64 * 1024);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
      if (::write(out, buffer.data(), std::size_t(n)) != n) break;
    ::close(in);
    ::close(out);
  });
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_SealedRunsAgainstTheBareStreamAndACopy(benchmark::State& state) {
  BenchWorld world;
  MakeSealed(world, kLeastKeyCost);
  world.MakeFile(world.settings.OriginalName, kLargeSize);
  const std::vector<uint8_t> plain = ReadWhole(world.settings.OriginalName);
  std::vector<uint8_t> sealed(SealedContainerSize(plain.size()));
  const std::string copy = world.Path("COPY.BIN");
  const bench::PinnedToOneProcessor pinned;
  for (auto _ : state) {
    BestTiming stream, copied, key, encode, decode;
    for (int round = 0; round < bench::kRounds; ++round) {
      stream.Take(BareStream(plain, sealed));
      fs::remove(copy);
      copied.Take(PlainCopy(world.settings.OriginalName, copy));
      key.Take(Time([&] {
        SealedKeys keys;
        keys.Derive(world.settings.Password, NewSalt(), kLeastKeyCost);
      }));
      fs::remove(world.settings.EncryptedName);
      fs::remove(world.settings.DecryptedName);
      bool completed = true;
      encode.Take(Time([&] { completed &= EncodeFile(world.context) == RunOutcome::kCompleted; }));
      decode.Take(Time([&] { completed &= DecodeFile(world.context) == RunOutcome::kCompleted; }));
      if (!completed) {
        state.SkipWithError("a run failed");
        return;
      }
    }
    const double yardstick = stream.Get().wall + copied.Get().wall;
    const double encodeRun = encode.Get().wall - key.Get().wall;
    const double decodeRun = decode.Get().wall - key.Get().wall;
    state.counters["bare_stream_MiBps"] = MiBPerSecond(kLargeSize, stream.Get().wall);
    state.counters["plain_copy_MiBps"] = MiBPerSecond(kLargeSize, copied.Get().wall);
    state.counters["encode_MiBps"] = MiBPerSecond(kLargeSize, encodeRun);
    state.counters["decode_MiBps"] = MiBPerSecond(kLargeSize, decodeRun);
    state.counters["encode_ratio"] = yardstick / encodeRun;
    state.counters["decode_ratio"] = yardstick / decodeRun;
  }
}
BENCHMARK(BM_SealedRunsAgainstTheBareStreamAndACopy)->Iterations(1)->Unit(benchmark::kSecond);

// The time and the memory one key takes at each of the programs' costs.
void BM_KeyDerivation(benchmark::State& state) {
  const SealedKeyCost cost = state.range(0) == 0 ? kDefaultKeyCost : kHighSecurityKeyCost;
  for (auto _ : state) {
    ResetPeakMemory();
    const double before = PeakMemoryKiB();
    SealedKeys keys;
    const Timing t = Time([&] { keys.Derive("benchmark password", NewSalt(), cost); });
    state.counters["seconds"] = t.wall;
    state.counters["memory_MiB"] = (PeakMemoryKiB() - before) / 1024;
    if (!keys.Ready()) state.SkipWithError("the key's memory could not be had");
  }
}
BENCHMARK(BM_KeyDerivation)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// A decode at the default cost: its peak memory beyond the key's 256 MiB, for a small and a
// large file.
double DecodePeakBeyondTheKey(BenchWorld& world, int64_t size) {
  world.MakeFile(world.settings.OriginalName, size);
  fs::remove(world.settings.EncryptedName);
  fs::remove(world.settings.DecryptedName);
  if (EncodeFile(world.context) != RunOutcome::kCompleted) return -1;
  ResetPeakMemory();
  const double before = PeakMemoryKiB();
  if (DecodeFile(world.context) != RunOutcome::kCompleted) return -1;
  return PeakMemoryKiB() - before - double(KeyMemoryBytes(kDefaultKeyCost) / 1024);
}

void BM_SealedDecodePeakMemory(benchmark::State& state) {
  BenchWorld world;
  MakeSealed(world, kDefaultKeyCost);
  for (auto _ : state) {
    const double small = DecodePeakBeyondTheKey(world, kMiB);
    const double large = DecodePeakBeyondTheKey(world, kLargeSize);
    if (small < -1024 || large < -1024) state.SkipWithError("a run failed");
    state.counters["beyond_key_1MiB_KiB"] = small;
    state.counters["beyond_key_256MiB_KiB"] = large;
  }
}
BENCHMARK(BM_SealedDecodePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wex
