#pragma once
// The 6-byte software real of wexlite: byte 0 the exponent biased by 129 (0 means zero),
// bytes 1..5 the 39 fraction bits, least significant first, with the sign in the top bit
// of byte 5. 40 significant bits, no infinities, NaNs or unnormalised values. Integers
// only inside: every machine computes the same bits.
//
// +, -, *, / and Sqrt round once to 40 bits, to nearest with ties to even. A result whose
// magnitude rounds to less than 2^-128 becomes 0; one beyond the largest value is a
// programming error. The operations of the keystream step (Sqrt, *, Frac, Trunc) are inline.
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace wex {

class Real48 {
 public:
  constexpr Real48() = default;
  // Exact (every float with |f| in range fits in 40 bits). A denormal below 2^-128 gives 0;
  // |f| >= 2^127, an infinity or a NaN is a programming error.
  explicit Real48(float f);
  explicit Real48(int32_t i);    // exact
  static Real48 FromBytes(const std::array<uint8_t, 6>& bytes);
  std::array<uint8_t, 6> Bytes() const;
  long double ToLongDouble() const;  // exact

  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  friend Real48 operator/(Real48 a, Real48 b);
  Real48 operator-() const;
  friend bool operator==(Real48 a, Real48 b);
  friend bool operator<(Real48 a, Real48 b);
  friend bool operator>(Real48 a, Real48 b) { return b < a; }
  friend bool operator<=(Real48 a, Real48 b) { return !(b < a); }
  friend bool operator>=(Real48 a, Real48 b) { return !(a < b); }

  // Representation, for the arithmetic below and in real48.cpp, and for tests.
  uint8_t exponent = 0;    // biased by 129; 0 means the value 0
  bool negative = false;
  uint64_t fraction = 0;   // 39 bits, the leading 1 not stored
};

Real48 Sqrt(Real48 x);  // correctly rounded
Real48 Sin(Real48 x);   // correctly rounded
Real48 Cos(Real48 x);   // correctly rounded
Real48 Ln(Real48 x);    // correctly rounded; x must be positive
Real48 Int(Real48 x);
Real48 Frac(Real48 x);
int32_t Trunc(Real48 x);
Real48 Abs(Real48 x);

namespace real48_detail {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kHidden = uint64_t{1} << kFractionBits;
constexpr uint64_t kFractionMask = kHidden - 1;

// The 40-bit significand, leading 1 included, of a nonzero value.
constexpr uint64_t Significand(Real48 x) { return kHidden | x.fraction; }

// The value m * 2^(exponent - 129 - 39) for m in [2^39, 2^40), or 0 when the biased exponent
// is below 1. An exponent above 255 is an overflow.
Real48 MakeOverflowed(bool negative);
inline Real48 Make(bool negative, int biased_exponent, uint64_t m) {
  if (biased_exponent < 1) return Real48();
  if (biased_exponent > 255) return MakeOverflowed(negative);
  Real48 r;
  r.exponent = static_cast<uint8_t>(biased_exponent);
  r.negative = negative;
  r.fraction = m & kFractionMask;
  return r;
}

inline int BitLength(uint64_t v) { return 64 - std::countl_zero(v); }

// Rounds m * 2^lsb_exponent (m > 0, any width up to 64 bits) to 40 bits, nearest-even.
inline Real48 RoundPack64(bool negative, int lsb_exponent, uint64_t m) {
  const int n = BitLength(m);
  int e = lsb_exponent + n - 1 + kBias;  // biased exponent of the leading bit
  if (n <= 40) return Make(negative, e, m << (40 - n));
  const int shift = n - 40;
  const uint64_t rest = m & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  m >>= shift;
  if (rest > half || (rest == half && (m & 1))) {
    if (++m == (uint64_t{1} << 40)) {
      m >>= 1;
      ++e;
    }
  }
  return Make(negative, e, m);
}

// a + b with |a| >= |b|, both nonzero, b's sign already applied.
inline Real48 AddOrdered(Real48 a, Real48 b) {
  // 23 guard bits; what is shifted out below them is kept as one sticky bit, which rounds
  // correctly because the result is always rounded at least two places above it.
  const uint64_t ma = Significand(a) << 23;
  uint64_t mb = Significand(b) << 23;
  const int d = a.exponent - b.exponent;
  if (d >= 63) {
    mb = 1;
  } else if (d > 0) {
    const bool sticky = (mb & ((uint64_t{1} << d) - 1)) != 0;
    mb = (mb >> d) | static_cast<uint64_t>(sticky);
  }
  const uint64_t sum = a.negative == b.negative ? ma + mb : ma - mb;
  if (sum == 0) return Real48();
  return RoundPack64(a.negative, a.exponent - kBias - kFractionBits - 23, sum);
}

// |a| compared with |b| as integers: the exponent above the fraction orders magnitudes.
constexpr uint64_t MagnitudeKey(Real48 x) {
  return x.exponent == 0 ? 0 : (uint64_t{x.exponent} << kFractionBits) | x.fraction;
}

// The seed of 1/sqrt(T) for T in the interval [i / 2048, (i + 1) / 2048) of the leading 11
// bits i (512..2047) of a 64-bit value t = T * 2^64 of at least 2^62: the straight line
// through 1/sqrt(T) at the two ends of the interval, as its value at the lower end and its
// fall over the interval, both times 2^62. 1/sqrt is convex, so the line lies above it, by at
// most (2^-11)^2 / 8 * 24 (its second derivative at T = 1/4), about 2^-20.4: as close as one
// Newton step on a seed of 11 bits comes, for one multiplication where the step takes two.
struct ReciprocalRootSeed {
  uint64_t root;  // 1/sqrt(i / 2048) * 2^62, that is floor(sqrt(2^135 / i))
  uint64_t fall;  // (root of i) - (root of i + 1), over 2^12
};

// floor(sqrt(v)) for v < 2^126.
constexpr uint64_t FloorSqrt128(unsigned __int128 v) {
  uint64_t lo = 0, hi = uint64_t{1} << 63;  // floor(sqrt(v)) in [lo, hi)
  while (hi - lo > 1) {
    const uint64_t mid = lo + (hi - lo) / 2;
    if (static_cast<unsigned __int128>(mid) * mid <= v) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

constexpr std::array<ReciprocalRootSeed, 1536> MakeReciprocalRootSeeds() {
  std::array<ReciprocalRootSeed, 1536> seeds{};
  // 2^135 / i, with i >= 512, as 2^127 / i * 2^8: below 2^126.
  const auto rootAt = [](uint64_t i) {
    return FloorSqrt128((static_cast<unsigned __int128>(1) << 127) / i << 8);
  };
  for (uint64_t i = 0; i < 1536; ++i) {
    const uint64_t low = rootAt(i + 512);
    seeds[i] = {low, (low - rootAt(i + 513)) >> 12};
  }
  return seeds;
}
inline constexpr std::array<ReciprocalRootSeed, 1536> kReciprocalRootSeeds =
    MakeReciprocalRootSeeds();

inline uint64_t MulHigh64(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(a) * b) >> 64);
}

// floor(sqrt(t * 2^16)) for t in [2^62, 2^64): a 40-bit value, and the remainder. With
// T = t / 2^64: 1/sqrt(T) from the seed's line at the next 20 bits of t (to about 2^-20),
// sqrt(T) as T times it, one Newton step on the full 80 bits that divides by multiplying
// with the same reciprocal, and a final exact correction by the remainder. Multiplications
// only: a division would cost as much as all of them on the dependent path of a generator
// step.
inline uint64_t FloorSqrtShifted16(uint64_t t, uint64_t* remainder) {
  const ReciprocalRootSeed seed = kReciprocalRootSeeds[(t >> 53) - 512];
  const uint64_t along = (t >> 33) & ((uint64_t{1} << 20) - 1);  // of 2^20 in the interval
  const uint64_t y = seed.root - ((seed.fall * along) >> 8);       // 1/sqrt(T) * 2^62
  const uint64_t r0 = MulHigh64(t, y) >> 22;                       // sqrt(T) * 2^40, within 2^19
  const unsigned __int128 n = static_cast<unsigned __int128>(t) << 16;
  const int64_t rem0 = static_cast<int64_t>(n - static_cast<unsigned __int128>(r0) * r0);
  // rem0 / (2 r0) = rem0 * (1 / sqrt(T)) * 2^-41 = rem0 * y * 2^-103.
  const int64_t step = static_cast<int64_t>((static_cast<__int128>(rem0) * static_cast<__int128>(y)) >> 103);
  uint64_t r = r0 + static_cast<uint64_t>(step);  // within about 1 of the root
  int64_t rem = static_cast<int64_t>(n - static_cast<unsigned __int128>(r) * r);
  while (rem < 0) {
    rem += static_cast<int64_t>(2 * r - 1);
    --r;
  }
  while (rem > static_cast<int64_t>(2 * r)) {
    ++r;
    rem -= static_cast<int64_t>(2 * r - 1);
  }
  *remainder = static_cast<uint64_t>(rem);
  return r;
}

}  // namespace real48_detail

inline Real48 Real48::operator-() const {
  if (exponent == 0) return Real48();
  Real48 r = *this;
  r.negative = !negative;
  return r;
}

inline bool operator==(Real48 a, Real48 b) {
  const uint64_t ka = real48_detail::MagnitudeKey(a);
  return ka == real48_detail::MagnitudeKey(b) && (ka == 0 || a.negative == b.negative);
}

inline bool operator<(Real48 a, Real48 b) {
  const uint64_t ka = real48_detail::MagnitudeKey(a);
  const uint64_t kb = real48_detail::MagnitudeKey(b);
  const bool na = a.negative && ka != 0;
  const bool nb = b.negative && kb != 0;
  if (na != nb) return na;
  return na ? kb < ka : ka < kb;
}

inline Real48 operator+(Real48 a, Real48 b) {
  if (b.exponent == 0) return a.exponent == 0 ? Real48() : a;
  if (a.exponent == 0) return b;
  if (real48_detail::MagnitudeKey(a) < real48_detail::MagnitudeKey(b)) {
    return real48_detail::AddOrdered(b, a);
  }
  return real48_detail::AddOrdered(a, b);
}

inline Real48 operator-(Real48 a, Real48 b) { return a + (-b); }

inline Real48 operator*(Real48 a, Real48 b) {
  using namespace real48_detail;
  if (a.exponent == 0 || b.exponent == 0) return Real48();
  const unsigned __int128 p =
      static_cast<unsigned __int128>(Significand(a)) * Significand(b);  // [2^78, 2^80)
  const int top = static_cast<int>(p >> 79);
  const int shift = 39 + top;
  uint64_t m = static_cast<uint64_t>(p >> shift);
  const uint64_t rest = static_cast<uint64_t>(p) & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  int e = a.exponent + b.exponent - kBias + top;
  if (rest > half || (rest == half && (m & 1))) {
    if (++m == (uint64_t{1} << 40)) {
      m >>= 1;
      ++e;
    }
  }
  return Make(a.negative != b.negative, e, m);
}

inline Real48 Sqrt(Real48 x) {
  using namespace real48_detail;
  if (x.exponent == 0) return Real48();
  assert(!x.negative);
  // x = m * 2^(e - 39). With t = m * 2^24 (e odd) or m * 2^23 (e even), x = t * 2^16 * 2^k
  // for an even k, and the root's exponent is floor(e / 2).
  const int e = x.exponent - kBias;
  const uint64_t m = Significand(x);
  const uint64_t t = (e & 1) ? m << 24 : m << 23;
  uint64_t remainder = 0;
  uint64_t r = FloorSqrtShifted16(t, &remainder);
  // The root lies above r + 1/2 exactly when the remainder exceeds r; it never lies on it.
  if (remainder > r) ++r;  // stays below 2^40: the root of a value below 2^80 rounds below it
  return Make(false, (e >> 1) + kBias, r);
}

inline Real48 Abs(Real48 x) {
  x.negative = false;
  return x;
}

// |x| < 1 gives 0; from 2^39 on every value is integral.
inline Real48 Int(Real48 x) {
  using namespace real48_detail;
  const int e = x.exponent - kBias;
  if (x.exponent == 0 || e < 0) return Real48();
  if (e >= kFractionBits) return x;
  x.fraction &= ~((uint64_t{1} << (kFractionBits - e)) - 1);
  return x;
}

// x - Int(x), exact, with the sign of x.
inline Real48 Frac(Real48 x) {
  using namespace real48_detail;
  const int e = x.exponent - kBias;
  if (x.exponent == 0 || e < 0) return x;
  if (e >= kFractionBits) return Real48();
  const uint64_t f = Significand(x) & ((uint64_t{1} << (kFractionBits - e)) - 1);
  if (f == 0) return Real48();
  const int n = BitLength(f);
  return Make(x.negative, x.exponent - 40 + n, f << (40 - n));
}

// Rounded toward zero; x must fit a 32-bit signed integer.
inline int32_t Trunc(Real48 x) {
  using namespace real48_detail;
  const int e = x.exponent - kBias;
  if (x.exponent == 0 || e < 0) return 0;
  assert(e <= 31);
  if (e > 31) return x.negative ? INT32_MIN : INT32_MAX;
  const uint64_t v = Significand(x) >> (kFractionBits - e);
  assert(v <= (x.negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1));
  return static_cast<int32_t>(x.negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
}

}  // namespace wex
