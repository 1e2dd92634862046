#pragma once
// The 6-byte software real of wexlite: byte 0 the exponent biased by 129 (0 means zero),
// bytes 1..5 the 39 fraction bits, least significant first, with the sign in the top bit
// of byte 5. 40 significant bits, no infinities, NaNs or unnormalised values. Integers
// only inside: every machine computes the same bits.
#include <array>
#include <cstdint>

namespace wex {

class Real48 {
 public:
  constexpr Real48() = default;
  explicit Real48(float f);      // exact (every float with |f| in range fits in 40 bits)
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

  // Representation, for the arithmetic in real48.cpp and for tests.
  uint8_t exponent = 0;    // biased by 129; 0 means the value 0
  bool negative = false;
  uint64_t fraction = 0;   // 39 bits, the leading 1 not stored
};

Real48 Sqrt(Real48 x);  // correctly rounded
Real48 Sin(Real48 x);   // within 1 ulp
Real48 Cos(Real48 x);   // within 1 ulp
Real48 Ln(Real48 x);    // within 1 ulp; x must be positive
Real48 Int(Real48 x);
Real48 Frac(Real48 x);
int32_t Trunc(Real48 x);
Real48 Abs(Real48 x);

}  // namespace wex
