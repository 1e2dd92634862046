/*
 * Writes through a volatile pointer, so the stores count as observable and stay.
 */
#include "engine/secure_wipe.h"

namespace wex {

void SecureFill(void* data, std::size_t size, uint8_t value) {
  volatile uint8_t* bytes = static_cast<volatile uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = value;
}

}  // namespace wex
