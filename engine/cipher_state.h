#pragma once
// CipherState: the two generators, the saved keystream start and the 512-byte table of the
// permutation and its inverse, over the real type R of the build (Extended or Real48).
#include <array>
#include <cstdint>

#include "engine/working_password.h"

namespace wex {

inline constexpr int kInversePermOffset = 0;    // CipherTable[0..255]: InversePerm
inline constexpr int kForwardPermOffset = 256;  // CipherTable[256..511]: ForwardPerm

template <class R>
struct CipherState {
  R ShuffleGen{};      // used only inside key setup (table shuffle)
  R StreamGen{};       // one step per header round and per enciphered byte
  R SavedStreamGen{};  // StreamGen as key setup leaves it; every run restarts from it
  std::array<uint8_t, 512> CipherTable{};
  WorkingPassword Password;  // the password key setup ran on

  uint8_t ForwardPerm(int i) const { return CipherTable[kForwardPermOffset + i]; }
  uint8_t InversePerm(int i) const { return CipherTable[kInversePermOffset + i]; }
};

}  // namespace wex
