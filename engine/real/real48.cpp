// The 6-byte software real: conversions, division, and correctly rounded sin, cos and ln.
#include "engine/real/real48.h"

#include <bit>
#include <cmath>

#include "engine/real/rounded_functions.h"

namespace wex {

using namespace real48_detail;

namespace real48_detail {

Real48 MakeOverflowed(bool negative) {
  assert(false && "Real48 overflow");
  Real48 r;
  r.exponent = 255;
  r.negative = negative;
  r.fraction = kFractionMask;
  return r;
}

}  // namespace real48_detail

Real48::Real48(float f) {
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  const bool sign = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const uint64_t mantissa = bits & 0x7fffff;
  assert(biased != 0xff);  // no infinity or NaN
  if (biased == 0xff) {
    *this = MakeOverflowed(sign);
    return;
  }
  if (biased == 0) {
    // Zero, or a denormal: exact when at least 2^-128, otherwise below the range.
    *this = mantissa == 0 ? Real48() : RoundPack64(sign, -149, mantissa);
    return;
  }
  *this = RoundPack64(sign, biased - 150, mantissa | (uint64_t{1} << 23));
}

Real48::Real48(int32_t i) {
  if (i == 0) return;
  const int64_t wide = i;
  *this = RoundPack64(i < 0, 0, static_cast<uint64_t>(i < 0 ? -wide : wide));
}

Real48 Real48::FromBytes(const std::array<uint8_t, 6>& bytes) {
  Real48 r;
  if (bytes[0] == 0) return r;
  r.exponent = bytes[0];
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | bytes[i];
  r.negative = (f >> 39) != 0;
  r.fraction = f & kFractionMask;
  return r;
}

std::array<uint8_t, 6> Real48::Bytes() const {
  std::array<uint8_t, 6> bytes{};
  if (exponent == 0) return bytes;
  bytes[0] = exponent;
  const uint64_t f = (fraction & kFractionMask) | (static_cast<uint64_t>(negative) << 39);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<uint8_t>(f >> (8 * (i - 1)));
  return bytes;
}

long double Real48::ToLongDouble() const {
  // Exact in every long double: 40 significant bits, an exponent well inside the range.
  if (exponent == 0) return 0.0L;
  const long double magnitude =
      std::ldexp(static_cast<long double>(Significand(*this)), exponent - kBias - kFractionBits);
  return negative ? -magnitude : magnitude;
}

Real48 operator/(Real48 a, Real48 b) {
  assert(b.exponent != 0);
  if (b.exponent == 0) return MakeOverflowed(a.negative != b.negative);
  if (a.exponent == 0) return Real48();
  // The quotient of the significands to 41 or 42 bits, the remainder as a sticky bit.
  const unsigned __int128 n = static_cast<unsigned __int128>(Significand(a)) << 41;
  const uint64_t d = Significand(b);
  const uint64_t q = static_cast<uint64_t>(n / d);
  const bool sticky = static_cast<uint64_t>(n % d) != 0;
  return RoundPack64(a.negative != b.negative, a.exponent - b.exponent - 42,
                     (q << 1) | static_cast<uint64_t>(sticky));
}

// sin, cos and ln: the operand's exact value goes to MPFR, which rounds the function's value
// once to 40 bits. A result below 2^-128 in magnitude becomes 0, as every result does.
namespace {

BinaryValue ToBinary(Real48 x) {
  if (x.exponent == 0) return {};
  return {x.negative, x.exponent - kBias - kFractionBits, Significand(x)};
}

Real48 FromRounded(BinaryValue v) {
  if (v.significand == 0) return Real48();
  return Make(v.negative, v.exponent + kFractionBits + kBias, v.significand);
}

Real48 RoundedValue(RoundedFunction f, Real48 x) {
  return FromRounded(RoundFunction(f, ToBinary(x), 40));
}

}  // namespace

Real48 Sin(Real48 x) { return RoundedValue(RoundedFunction::kSin, x); }

Real48 Cos(Real48 x) { return RoundedValue(RoundedFunction::kCos, x); }

Real48 Ln(Real48 x) {
  assert(x.exponent != 0 && !x.negative);
  if (x.exponent == 0 || x.negative) return Real48();
  return RoundedValue(RoundedFunction::kLn, x);
}

}  // namespace wex
