#pragma once
// Memory for secrets (password copies, keys, stream states): locked against being swapped
// out where the system allows it, fenced by guard pages, and wiped when it is released.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace wex {

class LockedBytes {
 public:
  LockedBytes() = default;
  // `size` zero bytes; empty() when the memory could not be had.
  explicit LockedBytes(std::size_t size);
  LockedBytes(LockedBytes&& other) noexcept;
  LockedBytes& operator=(LockedBytes&& other) noexcept;
  LockedBytes(const LockedBytes&) = delete;
  LockedBytes& operator=(const LockedBytes&) = delete;
  ~LockedBytes();

  // A copy of `text`'s bytes.
  static LockedBytes CopyOf(std::string_view text);

  bool empty() const { return data_ == nullptr; }
  std::size_t size() const { return size_; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  std::span<uint8_t> bytes() { return {data_, size_}; }
  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  void Release();

  uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Starts the cryptographic library once for the program; false when it cannot start (no
// source of random bytes).
bool StartSealing();

}  // namespace wex
