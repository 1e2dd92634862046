#pragma once
// The commands and the history list of the demonstration program.
#include <cstdint>

namespace wex::demo {

inline constexpr uint16_t cmDemoDialog = 100;
inline constexpr uint16_t cmDemoAbout = 101;
inline constexpr uint8_t kNameHistory = 1;

}  // namespace wex::demo
