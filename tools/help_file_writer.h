#pragma once
// Writes a help file the way the help-file unit does: each topic is put at the current
// index position, which then moves past it, so the topics follow the 12-byte header one
// after the other; finishing puts the index at the final position, so it is the last
// object, and then fills in the header (magic, size - 8, index position).
#include <cstdint>
#include <string>

#include "vision/help/help_index.h"
#include "vision/help/help_topic.h"

namespace wex {

class HelpFileWriter {
 public:
  HelpFileWriter();

  // Enters `context` in the index with the position the next topic will be put at. Fails
  // when the index is full.
  bool RecordPositionInIndex(uint16_t context);
  // Appends the topic object at the current position.
  void PutTopic(const THelpTopic& topic);
  // Appends the index and fills in the header; returns the whole file.
  std::string Finish();

 private:
  std::string bytes_;
  THelpIndex index_;
};

}  // namespace wex
