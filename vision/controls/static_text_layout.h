#pragma once
// How a static text fills its rectangle: a carriage return (13, optionally followed by a
// line feed) starts a new line, a character 3 at the start of a line centres that line and
// the lines wrapped from it, and long lines wrap at the last blank that fits (a word wider
// than the view is cut at the width). Blanks at the start of a line after a carriage return
// are kept, so texts can be indented or centred by hand; the blanks at a wrap are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace wex {

struct StaticTextLine {
  int x = 0;         // column where the text starts (non-zero only when centred)
  std::string text;  // CP437 characters, at most the view's width
};

// The lines of `text` in a view `width` columns wide, at most `height` of them.
std::vector<StaticTextLine> LayoutStaticText(std::string_view text, int width, int height);

}  // namespace wex
