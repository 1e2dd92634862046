#pragma once
// The two start values of the key generators. They are part of the container format: every
// container ever written depends on them, so they never change. Single precision, widened
// exactly to the real type of the build (1/e and pi - 3, rounded to float).

namespace wex {

inline constexpr float ShuffleSeed = 0x1.78b564p-2f;  // 0.367879450321197509765625
inline constexpr float StreamSeed = 0x1.21fb54p-3f;   // 0.1415926516056060791015625

}  // namespace wex
