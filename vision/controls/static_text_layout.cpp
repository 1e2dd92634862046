/*
 * Breaks a text into lines in one pass, each turn of the outer loop taking one line from position
 * p.
 */
#include "vision/controls/static_text_layout.h"

namespace wex {

namespace {
constexpr char kCentre = 3;
constexpr char kCr = 13;
constexpr char kLf = 10;
}  // namespace

std::vector<StaticTextLine> LayoutStaticText(std::string_view s, int width, int height) {
  std::vector<StaticTextLine> lines;
  if (width <= 0) return lines;
  const std::size_t len = s.size();
  const std::size_t w = std::size_t(width);
  std::size_t p = 0;
  bool centre = false;
  while (int(lines.size()) < height && p < len) {
    if (s[p] == kCentre) {
      centre = true;
      ++p;
    }
    const std::size_t start = p;
    // Take words (each with the blanks before it) while the line still has room.
    std::size_t lastWordStart = start;
    for (;;) {
      lastWordStart = p;
      while (p < len && s[p] == ' ') ++p;
      while (p < len && s[p] != ' ' && s[p] != kCr) ++p;
      if (p >= len || p >= start + w || s[p] == kCr) break;
    }
    // The last word overshot, so go back to before it, or cut it if it is the only one. At width
    // 5, "ab cdef" gives "ab" and "cdef", while "abcdefg" gives "abcde" and "fg". Now n is at most
    // w, so the subtraction below cannot wrap round.
    if (p > start + w) p = lastWordStart > start ? lastWordStart : start + w;
    const std::size_t n = p - start;
    StaticTextLine line;
    line.x = centre ? int((w - n) / 2) : 0;
    line.text = std::string(s.substr(start, n));
    lines.push_back(std::move(line));
    while (p < len && s[p] == ' ') ++p;
    if (p < len && s[p] == kCr) {
      // Only a carriage return ends centring; a wrap leaves it on.
      centre = false;
      ++p;
      if (p < len && s[p] == kLf) ++p;
    }
  }
  return lines;
}

}  // namespace wex
