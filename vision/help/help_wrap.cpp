/*
 * Cuts paragraphs into display lines and maps reference offsets onto them. LayoutHelpTopic calls
 * WrapText until each paragraph is used up, noting where each line starts in the joined text. A
 * binary search over those starts then finds each reference's line and column.
 */
#include "vision/help/help_wrap.h"

#include <algorithm>
#include <cassert>

namespace wex {
namespace {

constexpr std::size_t kScanLimit = 256;

bool IsBlank(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

std::string WrapText(std::string_view text, bool wrap, int width, std::size_t& offset) {
  assert(offset < text.size());
  const std::size_t w = std::size_t(std::max(width, 1));
  const std::size_t scan = std::min(text.size() - offset, kScanLimit);
  std::size_t run = scan;
  std::size_t cr = text.substr(offset, scan).find('\r');
  if (cr != std::string_view::npos) run = cr + 1;
  std::size_t end = offset + run;
  if (wrap && run >= w) {
    const std::size_t cut = offset + w;
    if (cut >= text.size()) {
      end = text.size();
    } else {
      // For "hello brave world" at width 10 the search starts at index 10, backs up to the blank
      // at 5 and ends the line after it. A blank exactly at the width also stays, giving width + 1
      // characters.
      std::size_t i = cut;
      while (i > offset && !IsBlank(text[i])) --i;
      end = i == offset ? cut : i + 1;
    }
  }
  std::string line(text.substr(offset, end - offset));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  offset = end;
  return line;
}

THelpLayout LayoutHelpTopic(const THelpTopic& topic, int width) {
  THelpLayout layout;
  // Start of every line in the topic's text (0-based), and where the last one ends.
  std::vector<std::size_t> starts;
  std::size_t base = 0;
  for (const TParagraph& p : topic.Paragraphs) {
    std::size_t offset = 0;
    while (offset < p.Text.size()) {
      starts.push_back(base + offset);
      layout.Lines.push_back(WrapText(p.Text, p.Wrap, width, offset));
    }
    base += p.Text.size();
  }
  for (const TCrossRef& r : topic.CrossRefs) {
    TCrossRefPlace place;
    place.Length = r.Length;
    const long pos = long(r.Offset) - 1;
    if (pos >= 0 && std::size_t(pos) < base && !starts.empty()) {
      auto after = std::upper_bound(starts.begin(), starts.end(), std::size_t(pos));
      // With lines starting at 0, 6 and 12, position 8 finds 12 as the first later start, so it is
      // on the second line, column 2.
      std::size_t line = std::size_t(after - starts.begin()) - 1;
      place.Line = int(line) + 1;
      place.Column = int(std::size_t(pos) - starts[line]);
    }
    layout.Refs.push_back(place);
  }
  return layout;
}

}  // namespace wex
