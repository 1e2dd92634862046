/*
 * Keeps the password in a fixed array, wiped over its whole size before reuse and on destruction.
 */
#include "engine/working_password.h"

#include <algorithm>

#include "engine/secure_wipe.h"

namespace wex {

WorkingPassword::~WorkingPassword() {
  SecureFill(chars_.data(), chars_.size(), 0);
}

void WorkingPassword::Assign(std::string_view text) {
  // Clearing first leaves no tail of a longer earlier password.
  SecureFill(chars_.data(), chars_.size(), 0);
  length_ = std::min(text.size(), chars_.size());
  std::copy_n(text.data(), length_, chars_.data());
}

void WorkingPassword::Blank() {
  SecureFill(chars_.data(), length_, ' ');
}

}  // namespace wex
