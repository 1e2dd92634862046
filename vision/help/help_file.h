#pragma once
// A help file, read whole into memory. Opening checks the header and reads the index; a
// topic is read from the bytes when it is asked for. A file that is missing, too short,
// carries another magic or has no readable index counts as "could not open"; a topic that
// is absent or cannot be read yields the notice topic instead. Every length and position
// taken from the file is checked against the bytes first.
#include <cstdint>
#include <optional>
#include <string>

#include "vision/help/help_index.h"
#include "vision/help/help_topic.h"

namespace wex {

class THelpFile {
 public:
  enum class TStatus { Ok, CouldNotOpen };

  // A help file that could not be opened: no topics, every request gives the notice.
  THelpFile() = default;
  // Reads the header and the index of the help file held in `bytes`.
  explicit THelpFile(std::string bytes);

  TStatus Status() const { return status_; }
  bool IsOpen() const { return status_ == TStatus::Ok; }
  const THelpIndex& Index() const { return index_; }

  // The topic for `context`, looked up as the index does it (a missing context may lead to
  // the next higher one). A position <= 0 or a topic that cannot be read gives NoHelpTopic().
  THelpTopic GetTopic(uint16_t context) const;

  // True when `context` itself is in the index and its topic can be read.
  bool HasTopic(uint16_t context) const;

  // The topic object stored at `position`, if one can be read there.
  std::optional<THelpTopic> TopicAt(int32_t position) const;

 private:
  std::string bytes_;
  TStatus status_ = TStatus::CouldNotOpen;
  THelpIndex index_;
};

// Reads the help file at `path` (a path of the file system, not code page 437 text). A path
// that does not name a readable regular file gives a THelpFile that could not be opened.
THelpFile OpenHelpFile(const std::string& path);

}  // namespace wex
