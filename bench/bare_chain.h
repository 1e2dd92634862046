#pragma once
// The yardsticks of the keystream: the bare chain x := frac(sqrt(x) * 10000) in x87 extended,
// round to nearest, with nothing else in the loop, written here on its own so that it does
// not move when the engine does.
//
// FastestBareChain takes the integer part by FRNDINT under a truncating control word, set up
// once before the loop: of the exact ways measured (FISTTP to a 64-bit integer and FILD back;
// adding and removing 2^63 with a correction; FPREM; FRNDINT) the one that adds least to
// sqrt and the product. IntBareChain is the integer-conversion way (FISTTP + FILD, with the
// branch for |x| >= 2^63), kept as a second line to compare with.
#include <cstdint>

namespace wex::bench {

inline long double BenchSqrt(long double x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

// `steps` steps from x; returns the last x.
__attribute__((noinline)) inline long double FastestBareChain(long double x, int64_t steps) {
  uint16_t nearest;
  asm volatile("fnstcw %0" : "=m"(nearest));
  const uint16_t truncating = nearest | 0x0c00;
  for (int64_t i = 0; i < steps; ++i) {
    const long double p = BenchSqrt(x) * 10000.0L;
    long double integral = p;
    asm("fldcw %1\n\tfrndint\n\tfldcw %2" : "+t"(integral) : "m"(truncating), "m"(nearest));
    x = p - integral;
  }
  return x;
}

__attribute__((noinline)) inline long double IntBareChain(long double x, int64_t steps) {
  for (int64_t i = 0; i < steps; ++i) {
    const long double p = BenchSqrt(x) * 10000.0L;
    const long double integral =
        __builtin_fabsl(p) < 0x1p63L ? static_cast<long double>(static_cast<int64_t>(p)) : p;
    x = p - integral;
  }
  return x;
}

}  // namespace wex::bench
