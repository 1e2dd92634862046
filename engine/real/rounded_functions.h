#pragma once
// sin, cos and ln rounded once, to nearest with ties to even, to a given number of
// significant bits: the results every correct implementation of a real type must give.
// Both real types hand their operands over as exact binary values and build their results
// from the ones that come back, so no other rounding takes part.
#include <cstdint>

namespace wex {

// (-1)^negative * significand * 2^exponent; significand 0 is zero.
struct BinaryValue {
  bool negative = false;
  int32_t exponent = 0;
  uint64_t significand = 0;
};

enum class RoundedFunction { kSin, kCos, kLn };

// f(x) rounded to `bits` (1..64) significant bits: the significand of a nonzero result lies
// in [2^(bits-1), 2^bits). ln needs x > 0.
BinaryValue RoundFunction(RoundedFunction f, BinaryValue x, int bits);

}  // namespace wex
