#include "engine/sealed/locked_bytes.h"

#include <sodium.h>

#include <cstring>
#include <utility>

namespace wex {

bool StartSealing() {
  static const bool started = sodium_init() >= 0;
  return started;
}

LockedBytes::LockedBytes(std::size_t size) {
  if (!StartSealing()) return;
  // sodium_malloc gives no memory for a size of 0; one byte stands for it.
  void* memory = sodium_malloc(size == 0 ? 1 : size);
  if (memory == nullptr) return;
  std::memset(memory, 0, size == 0 ? 1 : size);
  data_ = static_cast<uint8_t*>(memory);
  size_ = size;
}

LockedBytes::LockedBytes(LockedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

LockedBytes& LockedBytes::operator=(LockedBytes&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

LockedBytes::~LockedBytes() { Release(); }

LockedBytes LockedBytes::CopyOf(std::string_view text) {
  LockedBytes copy(text.size());
  if (!copy.empty() && !text.empty()) std::memcpy(copy.data_, text.data(), text.size());
  return copy;
}

void LockedBytes::Release() {
  // sodium_free wipes the memory before it gives it back.
  if (data_ != nullptr) sodium_free(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace wex
