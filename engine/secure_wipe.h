#pragma once
// Overwrites memory that held a secret (a password, key material) in a way the compiler
// cannot drop as a dead store.
#include <cstddef>
#include <cstdint>

namespace wex {

void SecureFill(void* data, std::size_t size, uint8_t value);

}  // namespace wex
