/*
 * Words an error number through strerror, except kNotARegularFile, which gets a hint.
 */
#include "platform/os/error_reason.h"

#include <cstring>

namespace wex {

std::string ErrorReason(int error) {
  if (error == kNotARegularFile) return "not a regular file; use - for a standard stream";
  return std::strerror(error);
}

}  // namespace wex
