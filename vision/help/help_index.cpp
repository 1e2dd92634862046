/*
 * Keeps contexts and positions in two parallel arrays where slot i of one belongs to slot i of the
 * other. Lookups and insertions share Find, whose result is both the place of a present context
 * and the insertion point of an absent one.
 */
#include "vision/help/help_index.h"

#include <utility>

namespace wex {

std::optional<THelpIndex> THelpIndex::FromStored(uint16_t used, std::vector<uint16_t> contexts,
                                                 std::vector<int32_t> positions) {
  if (contexts.size() != positions.size() || used > contexts.size() || contexts.size() > 0xFFFF)
    return std::nullopt;
  THelpIndex index;
  index.used_ = used;
  index.contexts_ = std::move(contexts);
  index.positions_ = std::move(positions);
  return index;
}

// With contexts 5, 10 and 20, looking for 7 narrows the range to slot 1, so Position gives the
// topic of 10.
std::size_t THelpIndex::Find(uint16_t context) const {
  // A plain halving search that terminates on any array contents, sorted or not.
  std::size_t low = 0;
  std::size_t high = used_;
  while (low < high) {
    std::size_t mid = low + (high - low) / 2;
    if (contexts_[mid] < context)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

int32_t THelpIndex::Position(uint16_t context) const {
  std::size_t slot = Find(context);
  // Slot Used is the first unused slot (-1); an index stored with Used = Size has none.
  return slot < positions_.size() ? positions_[slot] : kNoPosition;
}

bool THelpIndex::Contains(uint16_t context) const {
  std::size_t slot = Find(context);
  return slot < used_ && contexts_[slot] == context;
}

bool THelpIndex::Add(uint16_t context, int32_t position) {
  std::size_t slot = Find(context);
  if (slot < used_ && contexts_[slot] == context) {
    positions_[slot] = position;
    return true;
  }
  if (used_ >= kMaxUsed) return false;
  ++used_;
  if (used_ >= contexts_.size()) {
    // Rounds up to a multiple of 10 above used_: 1 gives 10, and 10 gives 20. At kMaxUsed it gives
    // 65530, which still fits 16 bits.
    std::size_t capacity = (std::size_t(used_) + 10) / 10 * 10;
    contexts_.resize(capacity, kUnusedContext);
    positions_.resize(capacity, kNoPosition);
  }
  // Shifts from the top down so that no entry is overwritten before it has been copied.
  for (std::size_t i = used_ - 1; i > slot; --i) {
    contexts_[i] = contexts_[i - 1];
    positions_[i] = positions_[i - 1];
  }
  contexts_[slot] = context;
  positions_[slot] = position;
  return true;
}

}  // namespace wex
