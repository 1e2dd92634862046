#pragma once
// A set of commands 0..255, for enabling and disabling commands. Commands above 255 are
// not held and count as always enabled.
#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace wex {

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) EnableCmd(c);
  }

  bool Has(uint16_t command) const { return command < 256 && bits_[command]; }
  void EnableCmd(uint16_t command) {
    if (command < 256) bits_.set(command);
  }
  void DisableCmd(uint16_t command) {
    if (command < 256) bits_.reset(command);
  }
  void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
  void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
  bool IsEmpty() const { return bits_.none(); }
  // Every command 0..255.
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<256> bits_;
};

}  // namespace wex
