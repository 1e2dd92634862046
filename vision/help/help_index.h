#pragma once
// The index of a help file: for each help context present, the file position of its topic.
// The contexts are kept sorted in the first Used slots of arrays that are Size long; the
// unused slots hold 0xFFFF and -1, and Size grows in steps of 10 so that it always exceeds
// Used once anything was added.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace wex {

class THelpIndex {
 public:
  static constexpr uint16_t kUnusedContext = 0xFFFF;
  static constexpr int32_t kNoPosition = -1;
  // The largest number of contexts whose capacity still fits the stored 16-bit Size.
  static constexpr uint16_t kMaxUsed = 65529;

  THelpIndex() = default;

  // An index as it was stored. Fails when `used` exceeds the arrays or the two arrays differ
  // in length; the contexts are taken as they are (a damaged order only misleads the search).
  static std::optional<THelpIndex> FromStored(uint16_t used, std::vector<uint16_t> contexts,
                                              std::vector<int32_t> positions);

  uint16_t Used() const { return used_; }
  uint16_t Size() const { return static_cast<uint16_t>(contexts_.size()); }
  const std::vector<uint16_t>& Contexts() const { return contexts_; }
  const std::vector<int32_t>& Positions() const { return positions_; }

  // The topic position for `context`, found by binary search over the used contexts. A
  // context that is absent yields the position stored at its insertion point: the topic of
  // the next higher context present, or -1 (no topic) when it lies above all of them.
  int32_t Position(uint16_t context) const;

  // True when `context` itself is present.
  bool Contains(uint16_t context) const;

  // Enters `context` with `position`, replacing the position of a context already present.
  // Fails (and changes nothing) when the index already holds kMaxUsed contexts.
  bool Add(uint16_t context, int32_t position);

 private:
  // The first used slot whose context is not below `context` (Used when there is none).
  std::size_t Find(uint16_t context) const;

  uint16_t used_ = 0;
  std::vector<uint16_t> contexts_;
  std::vector<int32_t> positions_;
};

}  // namespace wex
