/*
 * Writes help topics and indexes as byte strings and reads them back, with the low byte first in
 * every number. The store functions append to a growing string, and each load function follows the
 * same field order through a ByteCursor. A failed read yields zero or an empty string and leaves
 * the cursor failed, so the loaders can read several fields and then test ok() once. Counts are
 * checked against the remaining bytes before memory is set aside for them.
 */
#include "vision/help/help_objects.h"

#include <cassert>
#include <limits>
#include <utility>
#include <vector>

namespace wex {
namespace {

// Sequential little-endian reads that never leave the buffer: once a read would pass its
// end, every further read fails too.
class ByteCursor {
 public:
  // A start position beyond the end makes the cursor failed from the outset. While ok_ holds, pos_
  // is at most the buffer size, so the subtraction in Have cannot wrap.
  ByteCursor(std::string_view bytes, std::size_t pos)
      : bytes_(bytes), pos_(pos), ok_(pos <= bytes.size()) {}

  bool ok() const { return ok_; }

  uint8_t Byte() {
    if (!Have(1)) return 0;
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  uint16_t Word() {
    if (!Have(2)) return 0;
    uint16_t v = uint16_t(uint8_t(bytes_[pos_])) | uint16_t(uint8_t(bytes_[pos_ + 1]) << 8);
    pos_ += 2;
    return v;
  }
  int16_t Integer() { return static_cast<int16_t>(Word()); }
  int32_t Longint() {
    if (!Have(4)) return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes_[pos_ + i]);
    pos_ += 4;
    return static_cast<int32_t>(v);
  }
  std::string Bytes(std::size_t n) {
    if (!Have(n)) return {};
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // True when `n` more bytes are there; marks the cursor failed otherwise.
  bool Have(std::size_t n) {
    if (ok_ && bytes_.size() - pos_ >= n) return true;
    ok_ = false;
    return false;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_;
  bool ok_;
};

// The loaders read these values as signed and refuse negative ones, so 32767 is the largest count
// or length that can be read back. The assert checks this in builds that keep asserts.
void AppendInteger(std::string& out, std::size_t value) {
  assert(value <= std::size_t(std::numeric_limits<int16_t>::max()));
  AppendWord(out, static_cast<uint16_t>(value));
}

}  // namespace

// Low byte first: 0x1234 is appended as 0x34, 0x12.
void AppendWord(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void AppendLong(std::string& out, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Overwrites four bytes that must already be in the string, which lets a value be filled in after
// the data behind it was written.
void PatchLong(std::string& out, std::size_t pos, int32_t value) {
  assert(pos + 4 <= out.size());
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Writes the type, the paragraph count and the paragraphs, then the reference count and the
// references. A wrapped paragraph "Hi" takes five bytes: 02 00 for the length, 01 for the wrap
// flag and the two characters.
void StoreHelpTopic(std::string& out, const THelpTopic& topic) {
  AppendWord(out, kHelpTopicType);
  AppendInteger(out, topic.Paragraphs.size());
  for (const TParagraph& p : topic.Paragraphs) {
    AppendInteger(out, p.Text.size());
    out += static_cast<char>(p.Wrap ? 1 : 0);
    out += p.Text;
  }
  AppendInteger(out, topic.CrossRefs.size());
  for (const TCrossRef& r : topic.CrossRefs) {
    AppendWord(out, r.Ref);
    // The cast keeps the bits of a signed offset, and Integer() turns them back into the same
    // value on loading.
    AppendWord(out, static_cast<uint16_t>(r.Offset));
    out += static_cast<char>(r.Length);
  }
}

// Writes the unused slots as well, with all contexts before all positions, so an index of Size 10
// takes 6 + 60 bytes.
void StoreHelpIndex(std::string& out, const THelpIndex& index) {
  AppendWord(out, kHelpIndexType);
  AppendWord(out, index.Used());
  AppendWord(out, index.Size());
  for (uint16_t c : index.Contexts()) AppendWord(out, c);
  for (int32_t p : index.Positions()) AppendLong(out, p);
}

std::optional<THelpTopic> LoadHelpTopic(std::string_view bytes, std::size_t pos) {
  ByteCursor in(bytes, pos);
  if (in.Word() != kHelpTopicType || !in.ok()) return std::nullopt;
  THelpTopic topic;
  int16_t paragraphs = in.Integer();
  if (!in.ok() || paragraphs < 0) return std::nullopt;
  // Each paragraph takes at least 3 bytes, so a count the rest of the buffer cannot hold is
  // refused before anything is reserved for it.
  if (!in.Have(std::size_t(paragraphs) * 3)) return std::nullopt;
  topic.Paragraphs.reserve(std::size_t(paragraphs));
  for (int i = 0; i < paragraphs; ++i) {
    int16_t size = in.Integer();
    uint8_t wrap = in.Byte();
    // Zero is also a valid length, so ok() is what tells an empty paragraph from a read past the
    // end.
    if (!in.ok() || size < 0) return std::nullopt;
    std::string text = in.Bytes(std::size_t(size));
    if (!in.ok()) return std::nullopt;
    topic.Paragraphs.push_back({std::move(text), wrap != 0});
  }
  int16_t refs = in.Integer();
  // A reference takes 2 + 2 + 1 = 5 bytes. The sign is tested before the conversion to size_t,
  // which would turn a negative count into a huge one.
  if (!in.ok() || refs < 0 || !in.Have(std::size_t(refs) * 5)) return std::nullopt;
  topic.CrossRefs.reserve(std::size_t(refs));
  for (int i = 0; i < refs; ++i) {
    TCrossRef r;
    r.Ref = in.Word();
    r.Offset = in.Integer();
    r.Length = in.Byte();
    topic.CrossRefs.push_back(r);
  }
  if (!in.ok()) return std::nullopt;
  return topic;
}

std::optional<THelpIndex> LoadHelpIndex(std::string_view bytes, std::size_t pos) {
  ByteCursor in(bytes, pos);
  if (in.Word() != kHelpIndexType || !in.ok()) return std::nullopt;
  uint16_t used = in.Word();
  uint16_t size = in.Word();
  // Each slot takes 2 bytes for its context and 4 for its position, so a size of 10 needs 60 more
  // bytes.
  if (!in.ok() || !in.Have(std::size_t(size) * 6)) return std::nullopt;
  std::vector<uint16_t> contexts(size);
  std::vector<int32_t> positions(size);
  for (auto& c : contexts) c = in.Word();
  for (auto& p : positions) p = in.Longint();
  if (!in.ok()) return std::nullopt;
  // FromStored still refuses a used count larger than the size, which is not checked here.
  return THelpIndex::FromStored(used, std::move(contexts), std::move(positions));
}

}  // namespace wex
