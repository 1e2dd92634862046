// What a password guess costs an attacker who holds a container, on one core: for a Wexil 2.1
// container, key setup and the check bytes' header rounds of a new password each time; for a
// sealed one, the key of the programs' default and high security costs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/run_timing.h"
#include "engine/cipher_state.h"
#include "engine/container_cipher.h"
#include "engine/key_setup.h"
#include "engine/real/extended.h"
#include "engine/sealed/sealed_keys.h"

namespace wex {
namespace {

void BM_Wexil21Guesses(benchmark::State& state) {
  CipherState<Extended> key;
  int64_t guesses = 0;
  for (auto _ : state) {
    const std::string password = "guess " + std::to_string(guesses++);
    SetupKey(key, std::string_view(password));
    benchmark::DoNotOptimize(StartContainerCipher(key, false));
  }
  state.counters["guesses_per_second"] =
      benchmark::Counter(double(guesses), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Wexil21Guesses);

void BM_SealedGuesses(benchmark::State& state) {
  const SealedKeyCost cost = state.range(0) == 0 ? kDefaultKeyCost : kHighSecurityKeyCost;
  const Salt salt = NewSalt();
  int64_t guesses = 0;
  for (auto _ : state) {
    SealedKeys keys;
    keys.Derive("guess " + std::to_string(guesses++), salt, cost);
    benchmark::DoNotOptimize(keys.Ready());
  }
  state.counters["guesses_per_second"] =
      benchmark::Counter(double(guesses), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SealedGuesses)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wex
