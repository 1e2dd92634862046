#pragma once
// The exact constants of the cipher's arithmetic, built once per real type.
#include <cstdint>

namespace wex {

template <class R>
inline const R kCipher10 = R(int32_t{10});
template <class R>
inline const R kCipher100 = R(int32_t{100});
template <class R>
inline const R kCipher256 = R(int32_t{256});
template <class R>
inline const R kCipher1000 = R(int32_t{1000});
template <class R>
inline const R kCipher10000 = R(int32_t{10000});
template <class R>
inline const R kCipherZero = R(int32_t{0});

}  // namespace wex
