/*
 * Builds the file in one growing string that starts as a zeroed header. RecordPositionInIndex
 * notes the current length, so it must run before the PutTopic it belongs to.
 */
#include "tools/help_file_writer.h"

#include <cassert>
#include <limits>
#include <utility>

#include "vision/help/help_objects.h"

namespace wex {

HelpFileWriter::HelpFileWriter() : bytes_(kHelpHeaderSize, '\0') {}

bool HelpFileWriter::RecordPositionInIndex(uint16_t context) {
  assert(bytes_.size() <= std::size_t(std::numeric_limits<int32_t>::max()));
  return index_.Add(context, static_cast<int32_t>(bytes_.size()));
}

void HelpFileWriter::PutTopic(const THelpTopic& topic) {
  StoreHelpTopic(bytes_, topic);
}

std::string HelpFileWriter::Finish() {
  // Read before the index is stored, because storing it lengthens bytes_.
  const int32_t index_pos = static_cast<int32_t>(bytes_.size());
  StoreHelpIndex(bytes_, index_);
  assert(bytes_.size() <= std::size_t(std::numeric_limits<int32_t>::max()));
  PatchLong(bytes_, 0, kHelpMagic);
  // A 100-byte file stores 92 here.
  PatchLong(bytes_, 4, static_cast<int32_t>(bytes_.size() - 8));
  PatchLong(bytes_, kHelpIndexPosOffset, index_pos);
  return std::move(bytes_);
}

}  // namespace wex
