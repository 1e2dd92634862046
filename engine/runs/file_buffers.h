#pragma once
// The two block buffers of the full edition's file access, allocated once by the program
// and used by every run: the byte reader fills ReadBuffer, the byte writer empties
// WriteBuffer, and the erase passes fill WriteBuffer with their pattern.
#include <array>
#include <cstddef>
#include <cstdint>

namespace wex {

inline constexpr std::size_t kFileBlockSize = 65535;

using FileBuffer = std::array<uint8_t, kFileBlockSize>;

}  // namespace wex
