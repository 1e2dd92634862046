// The two extended reals side by side: the body loop (the block keystream the runs use,
// enciphering a 64 KiB buffer in place) and key setup with its correctly rounded sin,
// cos and ln. "per_item" is the time of one byte, or of one key setup.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/cipher.h"
#include "engine/container_cipher.h"
#include "engine/keystream_block.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex {
namespace {

constexpr int64_t kBodyBytes = 64 * 1024;

template <class R>
void BM_BodyLoop(benchmark::State& state) {
  CipherState<R> key;
  SetupKey(key, std::string_view("benchmark key"));
  std::vector<uint8_t> buffer(kBodyBytes);
  for (int64_t i = 0; i < kBodyBytes; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) {
    EncodeBlock(key, std::span<const uint8_t>(buffer), buffer.data());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBodyBytes);
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(kBodyBytes),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A password of 12 characters: 6 cos and 6 sin terms, two logarithms, the table shuffle.
template <class R>
void BM_SetupKey(benchmark::State& state) {
  CipherState<R> key;
  for (auto _ : state) {
    SetupKey(key, std::string_view("Wexil! 2.1 x"));
    benchmark::DoNotOptimize(key.SavedStreamGen);
  }
  state.counters["per_item"] = benchmark::Counter(
      1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#ifdef WEX_HAS_X87
BENCHMARK(BM_BodyLoop<X87Extended>)->Name("BM_BodyLoopX87Extended");
BENCHMARK(BM_SetupKey<X87Extended>)->Name("BM_SetupKeyX87Extended");
#endif
BENCHMARK(BM_BodyLoop<SoftExtended>)->Name("BM_BodyLoopSoftExtended");
BENCHMARK(BM_SetupKey<SoftExtended>)->Name("BM_SetupKeySoftExtended");
BENCHMARK(BM_SetupKey<Real48>)->Name("BM_SetupKeyReal48");

}  // namespace
}  // namespace wex
