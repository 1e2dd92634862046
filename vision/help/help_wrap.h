#pragma once
// The help viewer's line wrapping: how a topic's paragraphs become the lines of a view of a
// given width, and where each cross reference lands on them. Pure functions, so that the
// viewer only draws what they give.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vision/help/help_topic.h"

namespace wex {

// The displayed line that starts at `offset` of a paragraph's `text`; `offset` is advanced
// past it. The line runs up to and including the next CR (looking at most 256 bytes ahead)
// or to the paragraph's end. In a wrapping paragraph a run that is at least `width` long is
// cut at `width`: back from there to the nearest blank (space, CR or LF), which stays on the
// line, or exactly at `width` when there is none. One trailing CR is dropped from the
// returned line. Non-wrapping lines are never cut at the width. `width` below 1 counts as 1.
// Requires offset < text.size().
std::string WrapText(std::string_view text, bool wrap, int width, std::size_t& offset);

// Where a cross reference is shown: Line is 1-based, Column 0-based within that line. A
// reference whose Offset lies outside the topic's text has Line 0 (it is not shown).
struct TCrossRefPlace {
  int Line = 0;
  int Column = 0;
  int Length = 0;
  friend bool operator==(const TCrossRefPlace&, const TCrossRefPlace&) = default;
};

// A topic laid out for a width: every displayed line (code page 437, bytes as stored, 0xFF
// included) and one place per cross reference, in the topic's order.
struct THelpLayout {
  std::vector<std::string> Lines;
  std::vector<TCrossRefPlace> Refs;
};

THelpLayout LayoutHelpTopic(const THelpTopic& topic, int width);

}  // namespace wex
