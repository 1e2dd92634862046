// sin, cos and ln of the extended real: the operand's exact value goes to MPFR, which rounds
// the function's value once to 64 bits.
//
// The namespace can be renamed at build time so that a second copy of this file, compiled
// with other optimisation settings, can be linked beside the first and compared with it.
#include "engine/real/extended.h"

#ifndef WEX_EXTENDED_NAMESPACE
#define WEX_EXTENDED_NAMESPACE wex
#endif

namespace WEX_EXTENDED_NAMESPACE {

using wex::BitsOf;
using wex::Extended;
using wex::FromBits;
using wex::RoundedFunction;

namespace {

Extended RoundedValue(RoundedFunction f, Extended x) {
  const wex::ExtendedBits bits = BitsOf(x);
  if (!wex::IsFinite(bits)) {
    const bool positive_infinity = bits.sign_exponent == wex::kExtendedMaxBiased &&
                                   bits.significand == uint64_t{1} << 63;
    if (f == RoundedFunction::kLn && positive_infinity) return x;
    return x - x;  // a NaN
  }
  return FromBits(wex::PackExtended(wex::RoundFunction(f, wex::UnpackExtended(bits), 64)));
}

}  // namespace

Extended Sin(Extended x) { return RoundedValue(RoundedFunction::kSin, x); }

Extended Cos(Extended x) { return RoundedValue(RoundedFunction::kCos, x); }

Extended Ln(Extended x) {
  assert(x > Extended(0));
  return RoundedValue(RoundedFunction::kLn, x);
}

}  // namespace WEX_EXTENDED_NAMESPACE
