#pragma once
// What sets the two builds of the text edition apart: the real type of the cipher (the
// template argument), the environment byte that follows from it, the banner with its
// column, the asterisk line, the default coded-file name and the start-up check.
#include <cstdint>
#include <string_view>

#include "engine/environment.h"
#include "engine/real/extended.h"
#include "engine/real/real48.h"

namespace wex {

struct Edition {
  std::string_view Banner;         // written at (BannerColumn, 2)
  int BannerColumn = 1;
  int Asterisks = 0;               // the asterisk line from (20, 3)
  std::string_view DefaultEncryptedName;
  uint8_t EnvironmentByte = 0;     // written into every container and expected in it
  bool NeedsCoprocessor = false;   // refuses to start without a numeric co-processor
};

template <class R>
inline constexpr Edition kLiteEdition{};

// wexlite: software 6-byte reals, any machine.
template <>
inline constexpr Edition kLiteEdition<Real48>{
    "Wexil!  v 2.1 (without co-processor)", 22, 40, "WEXIL_WO.WEX", EnvironmentByte<Real48>(),
    false};

// wexlite87: the co-processor's 80-bit extended reals.
template <>
inline constexpr Edition kLiteEdition<Extended>{
    "W e x i l   !     v 2 . 1", 23, 31, "WEXILED!.WEX", EnvironmentByte<Extended>(), true};

}  // namespace wex
