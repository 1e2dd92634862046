// sin, cos and ln of the extended real, for both implementations: the operand's exact value
// goes to MPFR, which rounds the function's value once to 64 bits.
//
// The namespace can be renamed at build time so that a second copy of this file, compiled
// with other optimisation settings, can be linked beside the first and compared with it.
#include "engine/real/extended.h"

#ifndef WEX_EXTENDED_NAMESPACE
#define WEX_EXTENDED_NAMESPACE wex
#endif

namespace WEX_EXTENDED_NAMESPACE {

using wex::BitsOf;
using wex::RoundedFunction;
using wex::SoftExtended;

namespace {

SoftExtended FromBitsLike(SoftExtended, wex::ExtendedBits bits) {
  return SoftExtended::FromBits(bits);
}
#ifdef WEX_HAS_X87
wex::X87Extended FromBitsLike(wex::X87Extended, wex::ExtendedBits bits) {
  return wex::X87FromBits(bits);
}
#endif

template <class E>
E RoundedValue(RoundedFunction f, E x) {
  const wex::ExtendedBits bits = BitsOf(x);
  if (!wex::IsFinite(bits)) {
    const bool positive_infinity = bits.sign_exponent == wex::kExtendedMaxBiased &&
                                   bits.significand == uint64_t{1} << 63;
    if (f == RoundedFunction::kLn && positive_infinity) return x;
    return x - x;  // a NaN
  }
  return FromBitsLike(x, wex::PackExtended(wex::RoundFunction(f, wex::UnpackExtended(bits), 64)));
}

}  // namespace

SoftExtended Sin(SoftExtended x) { return RoundedValue(RoundedFunction::kSin, x); }

SoftExtended Cos(SoftExtended x) { return RoundedValue(RoundedFunction::kCos, x); }

SoftExtended Ln(SoftExtended x) {
  assert(x > SoftExtended(0));
  return RoundedValue(RoundedFunction::kLn, x);
}

#ifdef WEX_HAS_X87
using wex::X87Extended;

X87Extended Sin(X87Extended x) { return RoundedValue(RoundedFunction::kSin, x); }

X87Extended Cos(X87Extended x) { return RoundedValue(RoundedFunction::kCos, x); }

X87Extended Ln(X87Extended x) {
  assert(x > 0.0L);
  return RoundedValue(RoundedFunction::kLn, x);
}
#endif

}  // namespace WEX_EXTENDED_NAMESPACE
