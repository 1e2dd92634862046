#pragma once
// The engine's working copy of the password that key setup ran on. The runs blank it after
// the header, so that the typed password does not stay readable in memory for the rest of
// the program. Held in a fixed array: assignments never leave old copies on the heap.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/job_settings.h"

namespace wex {

class WorkingPassword {
 public:
  WorkingPassword() = default;
  WorkingPassword(const WorkingPassword& other) = default;
  WorkingPassword& operator=(const WorkingPassword& other) = default;
  ~WorkingPassword();

  // Takes at most kMaxTextLength characters of `text`.
  void Assign(std::string_view text);
  // Every character becomes a blank; the length stays.
  void Blank();
  std::string_view View() const { return {chars_.data(), length_}; }

 private:
  std::array<char, kMaxTextLength> chars_{};
  std::size_t length_ = 0;
};

}  // namespace wex
