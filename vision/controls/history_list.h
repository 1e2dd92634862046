#pragma once
// The history lists of the input lines: one store shared by every list, each list named by
// a one-byte id. The store is one block of HistorySize bytes (each entry costs a marker
// byte, the id byte, a length byte and the text; the block starts with one byte): the
// newest entry comes first, adding a text again moves it to the front, and when the block
// is full the oldest entries of all lists are dropped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

inline constexpr std::size_t HistorySize = 1024;

class THistoryList {
 public:
  explicit THistoryList(std::size_t capacity = HistorySize) : capacity_(capacity) {}

  // Adds `text` to list `id` at the front. An empty text is ignored; an equal text of the
  // same list (exact comparison) is removed first; texts longer than 255 characters are cut.
  void Add(uint8_t id, std::string_view text);
  // The number of entries of list `id`.
  int Count(uint8_t id) const;
  // Entry `index` of list `id`, 0 being the newest; empty when there is no such entry.
  std::string Str(uint8_t id, int index) const;
  // Forgets every entry of every list.
  void Clear();

  // Bytes the entries take in the block, counting its leading marker byte.
  std::size_t Used() const { return used_; }
  std::size_t Capacity() const { return capacity_; }

 private:
  struct Entry {
    uint8_t id;
    std::string text;
  };
  static std::size_t Cost(const Entry& e) { return 3 + e.text.size(); }

  std::size_t capacity_;
  std::size_t used_ = 1;
  std::vector<Entry> entries_;  // newest first, all lists mixed
};

// The application's one history store, used by every THistory.
THistoryList& History();

// The history functions over that store.
inline void HistoryAdd(uint8_t id, std::string_view text) { History().Add(id, text); }
inline int HistoryCount(uint8_t id) { return History().Count(id); }
inline std::string HistoryStr(uint8_t id, int index) { return History().Str(id, index); }
inline void ClearHistory() { History().Clear(); }

}  // namespace wex
