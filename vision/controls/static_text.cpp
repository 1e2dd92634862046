/*
 * Paints a text over its whole rectangle: Draw fetches it through the virtual GetText, has
 * LayoutStaticText break it for the current size and writes it row by row.
 */
#include "vision/controls/static_text.h"

#include "vision/controls/static_text_layout.h"

namespace wex {

TStaticText::TStaticText(const TRect& bounds, std::string text) : TView(bounds), Text(std::move(text)) {
  GrowMode |= gfGrowRel;
}

void TStaticText::Draw() {
  const uint8_t color = uint8_t(GetColor(1));
  std::string s;
  GetText(s);
  const auto lines = LayoutStaticText(s, Size.X, Size.Y);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    // Blanks go in first, so rows below the last line are cleared too.
    b.MoveChar(0, ' ', color, Size.X);
    if (y < int(lines.size())) b.MoveStr(lines[std::size_t(y)].x, lines[std::size_t(y)].text, color);
    WriteLine(0, y, Size.X, 1, b);
  }
}

TPalette TStaticText::GetPalette() const { return MakePalette("\x06"); }

void TStaticText::GetText(std::string& s) { s = Text; }

}  // namespace wex
