#pragma once
// The keystream over a block of body bytes: the same steps, in the same order, as EncodeByte
// or DecodeByte once per byte, written for the runs' inner loop. The generator is held in a
// local for the whole block, so that no byte store in between can make the compiler store
// and reload it; with the x87 extended real the two control words of the integer part are
// taken once per block. What each byte costs is then the dependent chain of the step and
// beside it the keystream byte, the table lookup, the checksum and the store.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/cipher_constants.h"
#include "engine/cipher_state.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex {

// StreamGen held apart from the state while a block runs: Next() is NextKeystreamByte.
template <class R>
class StreamStepper {
 public:
  explicit StreamStepper(const R& start) : gen_(start) {}
  int Next() {
    gen_ = Frac(Sqrt(gen_) * kCipher10000<R>);
    return Trunc(gen_ * kCipher256<R>);
  }
  const R& Gen() const { return gen_; }

 private:
  R gen_;
};

#ifdef WEX_HAS_X87
template <>
class StreamStepper<X87Extended> {
 public:
  explicit StreamStepper(X87Extended start) : gen_(start), control_(CurrentIntControl()) {}
  // The keystream byte comes from the product p = sqrt(StreamGen) * 10000 before its integer
  // part is taken: p * 256 and p are exact multiples of each other's integer parts, so
  // trunc(p * 256) = 256 * int(p) + trunc(frac(p) * 256) for p >= 0, and its low 8 bits are
  // the keystream byte of the new StreamGen. Its product and conversion then run beside the
  // integer part instead of after it, where they would compete with the next square root.
  // StreamGen is never -0 (key setup leaves absolute values, and every step gives +0 or
  // more), so FracOfNonNegative is Frac here.
  int Next() {
    // The control words go to memory for FLDCW from a copy, so that the stepper itself never
    // needs an address and its generator can stay in a register.
    const IntControl control = control_;
    const X87Extended p = Sqrt(gen_) * 10000.0L;  // in [+0, 10000): StreamGen is in [+0, 1)
    const int k = Trunc(p * 256.0L) & 0xff;
    gen_ = FracOfNonNegative(p, control);
    return k;
  }
  X87Extended Gen() const { return gen_; }

 private:
  X87Extended gen_;
  IntControl control_;
};
#endif

// The software real's step worked on the bits, to the bit what Frac(Sqrt(g) * 10000) and
// the keystream byte of the general operations give. Between steps the generator is held as
// its biased exponent and its 40-bit significand with the leading 1, so that neither the
// square root nor the fractional part packs and unpacks it. The square root is Sqrt's own
// (FloorSqrtShifted16 and the same rounding by the remainder). sqrt(g) has a 40-bit
// significand m; times 10000 (significand 10000 * 2^26) is m * 10000 * 2^26, so the 54-bit
// product m * 10000 fits one 64-bit word and is rounded to 40 bits, to nearest with ties to
// even, exactly as operator* rounds the 80-bit one. The fractional part of p keeps the
// significand bits below its binary point; the keystream byte is trunc(p * 256) mod 256, as
// with Extended.
template <>
class StreamStepper<Real48> {
 public:
  explicit StreamStepper(const Real48& start)
      : biased_(start.exponent), significand_(start.exponent == 0 ? 0 : real48_detail::Significand(start)) {
    assert(!start.negative || start.exponent == 0);
  }
  // Always inline: a call per byte would cost a sixth of the step, and the compiler would
  // not inline a body this long into the runs' loops of its own accord.
  [[gnu::always_inline]] int Next() {
    using namespace real48_detail;
    if (biased_ == 0) return 0;  // sqrt(0) * 10000 = 0, and so on
    // Sqrt: g = m * 2^(e - 39) = t * 2^16 * 2^k for an even k; the root's exponent is e / 2
    // rounded down.
    const int e = biased_ - kBias;
    const uint64_t t = significand_ << (23 + (e & 1));
    uint64_t remainder = 0;
    uint64_t root = FloorSqrtShifted16(t, &remainder);
    root += remainder > root;  // the root lies above root + 1/2 exactly then; never on it
    // The product with 10000.
    const uint64_t q = root * 10000;  // [2^52, 2^54)
    const int top = static_cast<int>(q >> 53);
    const int shift = 13 + top;
    uint64_t m = q >> shift;
    const uint64_t rest = q & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    int biased = (e >> 1) + kBias + 13 + top;  // 10000 = 1.220703125 * 2^13
    if (rest > half || (rest == half && (m & 1))) {
      if (++m == (uint64_t{1} << 40)) {
        m >>= 1;
        ++biased;
      }
    }
    // p = m * 2^(ep - 39), ep = biased - 129, with p < 10000.
    const int ep = biased - kBias;
    if (ep < 0) {  // p < 1: p is its own fractional part
      biased_ = biased;
      significand_ = m;
      return ep >= -8 ? static_cast<int>(m >> (31 - ep)) : 0;
    }
    const int k = static_cast<int>(m >> (31 - ep)) & 0xff;
    const uint64_t f = m & ((uint64_t{1} << (kFractionBits - ep)) - 1);
    if (f == 0) {
      biased_ = 0;
    } else {
      const int n = BitLength(f);
      biased_ = biased - 40 + n;
      significand_ = f << (40 - n);
    }
    return k;
  }
  Real48 Gen() const {
    return biased_ == 0 ? Real48() : real48_detail::Make(false, biased_, significand_);
  }

 private:
  int biased_;            // 0 for the value 0
  uint64_t significand_;  // in [2^39, 2^40) unless the value is 0
};

// out[i] := EncodeByte(in[i]) for every byte of `in`; `out` holds in.size() bytes (it may be
// `in` itself). Gives `plainSum` with the plain bytes added to it (AddToChecksum): taken in
// the same loop, the sum costs nothing beside the keystream's chain, where a pass of its own
// over the block would stop the chain for its length.
template <class R>
uint32_t EncodeBlock(CipherState<R>& state, std::span<const uint8_t> in, uint8_t* out,
                     uint32_t plainSum = 0) {
  StreamStepper<R> stream(state.StreamGen);
  const uint8_t* forward = state.CipherTable.data() + kForwardPermOffset;
  const std::size_t n = in.size();
  const uint8_t* from = in.data();
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t b = from[i];
    plainSum += b;  // unsigned: wraps modulo 2^32
    // b + k taken modulo 256: the same as subtracting 256 from a sum above 255.
    out[i] = forward[(b + stream.Next()) & 0xff];
  }
  state.StreamGen = stream.Gen();
  return plainSum;
}

// out[i] := DecodeByte(in[i]) for every byte of `in`; gives `plainSum` with the deciphered
// bytes added to it, as EncodeBlock does.
template <class R>
uint32_t DecodeBlock(CipherState<R>& state, std::span<const uint8_t> in, uint8_t* out,
                     uint32_t plainSum = 0) {
  StreamStepper<R> stream(state.StreamGen);
  const uint8_t* inverse = state.CipherTable.data() + kInversePermOffset;
  const std::size_t n = in.size();
  const uint8_t* from = in.data();
  for (std::size_t i = 0; i < n; ++i) {
    // The difference taken modulo 256: the same as adding 256 to a negative one.
    const uint8_t b = static_cast<uint8_t>(inverse[from[i]] - stream.Next());
    plainSum += b;
    out[i] = b;
  }
  state.StreamGen = stream.Gen();
  return plainSum;
}

}  // namespace wex
