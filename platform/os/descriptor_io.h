#pragma once
// Whole reads and writes on an open descriptor: the calls repeated until the span is done,
// through interruptions by signals. Each returns 0 or the error number.
#include <cstddef>
#include <cstdint>
#include <span>

namespace wex {

// Reads until `into` is full or the end is reached; `got` says how many bytes came.
int ReadFully(int fd, std::span<uint8_t> into, std::size_t& got);

// Writes all of `from`; `written` says how many bytes went. A write that takes nothing
// counts as a full device (ENOSPC), so that no loop can spin on it.
int WriteFully(int fd, std::span<const uint8_t> from, std::size_t& written);

}  // namespace wex
