/*
 * Keeps entries of all lists in one vector, newest first, with used_ tracking their byte cost
 * against capacity_. Each insertion or removal must adjust used_ by Cost.
 */
#include "vision/controls/history_list.h"

#include <algorithm>

namespace wex {

void THistoryList::Add(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  Entry entry{id, std::string(text.substr(0, 255))};
  auto same = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.id == id && e.text == entry.text; });
  // The duplicate's bytes are given back before the room check, so adding a text again pushes out
  // no other entry.
  if (same != entries_.end()) {
    used_ -= Cost(*same);
    entries_.erase(same);
  }
  // Make room by dropping the oldest entries, whatever list they belong to.
  while (!entries_.empty() && used_ + Cost(entry) > capacity_) {
    used_ -= Cost(entries_.back());
    entries_.pop_back();
  }
  if (used_ + Cost(entry) > capacity_) return;  // larger than the whole block
  used_ += Cost(entry);
  entries_.insert(entries_.begin(), std::move(entry));
}

int THistoryList::Count(uint8_t id) const {
  return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; }));
}

std::string THistoryList::Str(uint8_t id, int index) const {
  if (index < 0) return {};
  for (const Entry& e : entries_) {
    if (e.id != id) continue;
    // The index counts down over entries of this list only, so index 1 returns the second match.
    if (index-- == 0) return e.text;
  }
  return {};
}

void THistoryList::Clear() {
  entries_.clear();
  used_ = 1;
}

THistoryList& History() {
  static THistoryList store;
  return store;
}

}  // namespace wex
