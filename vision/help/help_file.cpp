/*
 * Checks the header, loads the index once and then decodes a topic from the kept bytes at each
 * request. A context goes through the index to a position, and TopicAt turns that into a topic or
 * nothing.
 */
#include "vision/help/help_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "vision/help/help_objects.h"

namespace wex {
namespace {

// Reads four bytes, lowest first, with no bounds check: the caller must know that pos + 3 lies
// inside the string.
int32_t LongAt(const std::string& bytes, std::size_t pos) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[pos + i]);
  return static_cast<int32_t>(v);
}

}  // namespace

THelpFile::THelpFile(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < kHelpHeaderSize) return;
  if (LongAt(bytes_, 0) != kHelpMagic) return;
  int32_t index_pos = LongAt(bytes_, kHelpIndexPosOffset);
  if (index_pos < int32_t(kHelpHeaderSize)) return;
  std::optional<THelpIndex> index = LoadHelpIndex(bytes_, std::size_t(index_pos));
  if (!index) return;
  index_ = std::move(*index);
  // Set as the last step, so every early return above leaves the object closed with an empty
  // index.
  status_ = TStatus::Ok;
}

std::optional<THelpTopic> THelpFile::TopicAt(int32_t position) const {
  if (status_ != TStatus::Ok || position <= 0) return std::nullopt;
  return LoadHelpTopic(bytes_, std::size_t(position));
}

THelpTopic THelpFile::GetTopic(uint16_t context) const {
  std::optional<THelpTopic> topic = TopicAt(index_.Position(context));
  return topic ? std::move(*topic) : NoHelpTopic();
}

bool THelpFile::HasTopic(uint16_t context) const {
  return index_.Contains(context) && TopicAt(index_.Position(context)).has_value();
}

THelpFile OpenHelpFile(const std::string& path) {
  std::error_code ec;
  // The error_code form reports a failure as false instead of throwing, and the test keeps
  // directories from being opened as streams.
  if (!std::filesystem::is_regular_file(path, ec)) return THelpFile();
  std::ifstream in(path, std::ios::binary);
  if (!in) return THelpFile();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return THelpFile();
  return THelpFile(std::move(bytes));
}

}  // namespace wex
