// The cipher's inner loop: the bare chains of bare_chain.h, the engine's StreamGen step, and
// EncodeByte over a 64 KiB buffer in both real types. Each reports "per_item", the time of
// one step or one byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "bench/bare_chain.h"
#include "bench/run_timing.h"
#include "engine/cipher.h"
#include "engine/keystream_block.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex {
namespace {

// Each benchmark repeats a fixed batch of 65536 steps or bytes per timed iteration, so that loop
// and clock overhead is spread thin, then hands its state to SetPerItem for the division. Keys and
// buffers are prepared before the timed loop and never reset inside it: chain value, cipher state
// and buffer contents carry over from one iteration to the next.
constexpr int64_t kBufferSize = 64 * 1024;

template <class R>
CipherState<R> BenchKey() {
  CipherState<R> state;
  SetupKey(state, std::string_view("benchmark key"));
  return state;
}

// Call it after the timed loop, when the iteration count is final. The rate counter is batch size
// times iterations over time, and kInvert turns it into time per item: 655.36 us per iteration
// gives 10 ns.
void SetPerItem(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kBufferSize);
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(kBufferSize),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FastestBareChain(benchmark::State& state) {
  long double x = bench::kChainStart;
  for (auto _ : state) {
    // Feeding the result back in makes each call depend on the one before, so the steps form one
    // long serial chain.
    x = bench::FastestBareChain(x, kBufferSize);
    benchmark::DoNotOptimize(x);
  }
  SetPerItem(state);
}
BENCHMARK(BM_FastestBareChain);

void BM_IntBareChain(benchmark::State& state) {
  long double x = bench::kChainStart;
  for (auto _ : state) {
    x = bench::IntBareChain(x, kBufferSize);
    benchmark::DoNotOptimize(x);
  }
  SetPerItem(state);
}
BENCHMARK(BM_IntBareChain);

void BM_StepStreamGenExtended(benchmark::State& state) {
  CipherState<Extended> key = BenchKey<Extended>();
  for (auto _ : state) {
    for (int64_t i = 0; i < kBufferSize; ++i) StepStreamGen(key);
    // Makes the last generator value count as used, so that the optimizer cannot drop the stepping
    // loop as dead.
    benchmark::DoNotOptimize(key.StreamGen);
  }
  SetPerItem(state);
}
BENCHMARK(BM_StepStreamGenExtended);

void BM_StepStreamGenReal48(benchmark::State& state) {
  CipherState<Real48> key = BenchKey<Real48>();
  for (auto _ : state) {
    for (int64_t i = 0; i < kBufferSize; ++i) StepStreamGen(key);
    benchmark::DoNotOptimize(key.StreamGen);
  }
  SetPerItem(state);
}
BENCHMARK(BM_StepStreamGenReal48);

template <class R>
void BM_EncodeByte(benchmark::State& state) {
  CipherState<R> key = BenchKey<R>();
  std::vector<uint8_t> buffer(kBufferSize);
  // The cast wraps modulo 256, so i = 37 stores 259 - 256 = 3; as 7 is odd, each run of 256 bytes
  // holds every value once.
  for (int64_t i = 0; i < kBufferSize; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) {
    // Written back in place: from the second iteration on, the input is the previous output.
    for (uint8_t& b : buffer) b = EncodeByte(key, b);
    benchmark::DoNotOptimize(buffer.data());
    // Forces the stores into the buffer to be treated as visible, so none are elided between
    // iterations.
    benchmark::ClobberMemory();
  }
  SetPerItem(state);
}
BENCHMARK(BM_EncodeByte<Extended>)->Name("BM_EncodeByteExtended");
BENCHMARK(BM_EncodeByte<Real48>)->Name("BM_EncodeByteReal48");

// The runs' block form, in place over the same buffer.
template <class R>
void BM_EncodeBlock(benchmark::State& state) {
  CipherState<R> key = BenchKey<R>();
  std::vector<uint8_t> buffer(kBufferSize);
  for (int64_t i = 0; i < kBufferSize; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
  for (auto _ : state) {
    // The destination is a bare pointer without a length, so it must have room for the whole span.
    EncodeBlock(key, std::span<const uint8_t>(buffer), buffer.data());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  SetPerItem(state);
}
BENCHMARK(BM_EncodeBlock<Extended>)->Name("BM_EncodeBlockExtended");
BENCHMARK(BM_EncodeBlock<Real48>)->Name("BM_EncodeBlockReal48");

}  // namespace
}  // namespace wex
