#pragma once
// The stored form of a help file, byte for byte. All integers are little-endian.
//
//   offset 0   Longint  magic 0x46484246 (the bytes "FBHF")
//   offset 4   Longint  file size - 8
//   offset 8   Longint  file position of the index object
//   offset 12  the topic objects, one after the other; the index object comes last.
//
// An object is a 16-bit type number followed by its fields, with no length and no
// terminator. A topic (type 10000): paragraph count (16-bit signed); per paragraph its text
// size n (16-bit signed), a wrap flag (1 byte) and n bytes of text; cross-reference count
// (16-bit signed); per reference Ref (16-bit), Offset (16-bit signed) and Length (1 byte).
// The index (type 10001): Used (16-bit), Size (16-bit), Size contexts (16-bit each), Size
// positions (32-bit signed each).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vision/help/help_index.h"
#include "vision/help/help_topic.h"

namespace wex {

inline constexpr int32_t kHelpMagic = 0x46484246;
inline constexpr uint16_t kHelpTopicType = 10000;
inline constexpr uint16_t kHelpIndexType = 10001;
inline constexpr std::size_t kHelpHeaderSize = 12;
inline constexpr std::size_t kHelpIndexPosOffset = 8;

// Little-endian stores, appended to `out`.
void AppendWord(std::string& out, uint16_t value);
void AppendLong(std::string& out, int32_t value);
// Overwrites the four bytes at `pos` of `out` (which must hold them).
void PatchLong(std::string& out, std::size_t pos, int32_t value);

// Appends the topic object, type number first. The counts and sizes must fit their stored
// 16-bit signed fields (a writer checks its limits before).
void StoreHelpTopic(std::string& out, const THelpTopic& topic);
// Appends the index object, type number first.
void StoreHelpIndex(std::string& out, const THelpIndex& index);

// Read the object that starts at `pos` of `bytes`. Empty when there is no object of that
// type there, when a count or size is negative, or when any field lies outside `bytes`.
std::optional<THelpTopic> LoadHelpTopic(std::string_view bytes, std::size_t pos);
std::optional<THelpIndex> LoadHelpIndex(std::string_view bytes, std::size_t pos);

}  // namespace wex
