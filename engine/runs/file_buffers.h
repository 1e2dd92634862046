#pragma once
// The two block buffers of the full edition's file access, allocated once by the program
// and used by every run: the byte reader fills ReadBuffer, the byte writer empties
// WriteBuffer, and the erase passes fill WriteBuffer with their pattern.
//
// A run reads and writes whole blocks of 64 KiB, a whole number of pages, so that every
// read and write of a file starts and ends on a page boundary: the kernel then copies
// whole pages and never completes a page begun by the call before (the same bytes in
// blocks of 65535 cost the kernel about half as much again). The erase writes its passes
// in blocks of 65535 bytes, from the start of WriteBuffer: its bar counts in them.
#include <array>
#include <cstddef>
#include <cstdint>

namespace wex {

inline constexpr std::size_t kFileBlockSize = 65536;
inline constexpr std::size_t kEraseBlockSize = 65535;

using FileBuffer = std::array<uint8_t, kFileBlockSize>;

}  // namespace wex
